#pragma once

#include "game/common/ChunkType.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

// One prize record of the chest room's list: the main prize (a reward of the
// catalogue when Key is 0 or more, otherwise CrystalReward crystals) and the
// two crystal amounts of the ordinary chests. Plain configuration data owned
// by the rewards asset.
struct ChestRoomRewardConfig {
    ChunkType Key = ChunkType::Toothpaste;
    int CrystalReward = 0;
    int MinCrystal = 0;
    int MaxCrystal = 0;
};

// {"Key": "<kind>" or a negative number, "CrystalReward": n, "MinCrystal": n, "MaxCrystal": n}.
void from_json(const nlohmann::json& json, ChestRoomRewardConfig& config);

} // namespace game
