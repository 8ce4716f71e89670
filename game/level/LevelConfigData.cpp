/*
 * Reads a level recipe from either accepted shape; an object without the "LevelConfig" key throws.
 */
#include "game/level/LevelConfigData.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, LevelConfigData& data) {
    const nlohmann::json& slots = json.is_object() ? json.at("LevelConfig") : json;
    data.LevelConfig = slots.get<std::vector<ChunkTypeConfig>>();
}

} // namespace game
