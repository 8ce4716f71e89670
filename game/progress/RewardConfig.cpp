/*
 * Fills a RewardConfig from one JSON record, with a default for each absent field but Key.
 */
#include "game/progress/RewardConfig.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, RewardConfig& config) {
    config = RewardConfig{};
    // Unlike value() below, at() throws when the field is absent.
    json.at("Key").get_to(config.Key);
    config.Name = json.value("Name", "");
    config.Mesh = json.value("Mesh", "");
    config.Texture = json.value("Texture", "");
    config.Material = json.value("Material", "");
    config.Materials = json.value("Materials", std::vector<std::string>{});
    // Materials {"a", "b"} alone gives Material "a"; when both are given, neither changes.
    if (config.Materials.empty() && !config.Material.empty())
        config.Materials.push_back(config.Material);
    if (config.Material.empty() && !config.Materials.empty())
        config.Material = config.Materials.front();
    config.Visualize = json.value("Visualize", "");
    config.IsUnlock = json.value("IsUnlock", false);
}

} // namespace game
