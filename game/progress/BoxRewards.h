#pragma once

#include "game/common/ChunkType.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

// One box of the box-reward list in the rewards configuration: the reward the
// box holds and the figure from which the progress bar's target is computed.
// Plain configuration data, owned by the configuration asset.
struct BoxRewards {
    ChunkType Key = static_cast<ChunkType>(0);
    int CountLevelsToOpen = 0;
};

// Reads a record {"Key": "Coke" or 1, "CountLevelsToOpen": 40}; a missing field
// keeps its default, a value of the wrong type throws for the asset loader to report.
void from_json(const nlohmann::json& json, BoxRewards& box);

} // namespace game
