#pragma once

#include "game/common/ChunkType.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace game {

// One level recipe: the ordered middle slots of a level, start and finish
// excluded. Held by the level generator, authored as data.
struct LevelConfigData {
    std::vector<ChunkTypeConfig> LevelConfig;
};

// Either {"LevelConfig": [...]} or the bare slot list.
void from_json(const nlohmann::json& json, LevelConfigData& data);

} // namespace game
