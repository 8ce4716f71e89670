/*
 * Reads one chest room prize record from JSON, with 0 for absent amounts.
 */
#include "game/progress/ChestRoomRewardConfig.h"

#include "engine/assets/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, ChestRoomRewardConfig& config) {
    // Clears what a reused record held before; without a Key in the JSON it stays Toothpaste.
    config = ChestRoomRewardConfig{};
    if (auto it = json.find("Key"); it != json.end())
        it->get_to(config.Key);
    config.CrystalReward = engine::JsonRecord::Whole(json, "CrystalReward", 0);
    config.MinCrystal = engine::JsonRecord::Whole(json, "MinCrystal", 0);
    config.MaxCrystal = engine::JsonRecord::Whole(json, "MaxCrystal", 0);
}

} // namespace game
