/*
 * Reads one chest room prize record from JSON, with zero for absent crystal amounts.
 */
#include "game/progress/ChestRoomRewardConfig.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, ChestRoomRewardConfig& config) {
    // Clears a reused record, so an absent Key gives the default.
    config = ChestRoomRewardConfig{};
    if (auto it = json.find("Key"); it != json.end())
        it->get_to(config.Key);
    config.CrystalReward = json.value("CrystalReward", 0);
    config.MinCrystal = json.value("MinCrystal", 0);
    config.MaxCrystal = json.value("MaxCrystal", 0);
}

} // namespace game
