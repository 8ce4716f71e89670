#include "game/progress/RewardConfig.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, RewardConfig& config) {
    config = RewardConfig{};
    json.at("Key").get_to(config.Key);
    config.Mesh = json.value("Mesh", "");
    config.Texture = json.value("Texture", "");
    config.Material = json.value("Material", "");
    config.Visualize = json.value("Visualize", "");
    config.IsUnlock = json.value("IsUnlock", false);
}

} // namespace game
