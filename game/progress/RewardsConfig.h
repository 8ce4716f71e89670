#pragma once

#include "game/progress/BoxRewards.h"
#include "game/progress/ChestRoomRewardConfig.h"
#include "game/progress/RewardConfig.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace game {

// The rewards configuration asset: the reward catalogue, the box rewards of
// the finish page's progress bar and the chest room's prize list. Loaded once
// on first use; a missing asset gives three empty lists, silently.
class RewardsConfig {
public:
    static constexpr std::string_view ResourcePath = "DataSheets/Configs/RewardsConfig";

    std::vector<RewardConfig> _allRewards;
    std::vector<BoxRewards> _boxRewardses;
    std::vector<ChestRoomRewardConfig> _chestRoomRewardConfigs;

    // The loaded asset (an empty one when it is missing).
    static const RewardsConfig& Instance();
    // Replaces the asset (tests and tools).
    static void SetInstance(RewardsConfig config);

    static const std::vector<RewardConfig>& GetAllRewardsConfig() { return Instance()._allRewards; }
    static const std::vector<BoxRewards>& GetBoxRewards() { return Instance()._boxRewardses; }
    static const std::vector<ChestRoomRewardConfig>& GetChestRoomRewardConfigs() {
        return Instance()._chestRoomRewardConfigs;
    }
};

// {"_allRewards": [...], "_boxRewardses": [...], "_chestRoomRewardConfigs": [...]}; each list optional.
void from_json(const nlohmann::json& json, RewardsConfig& config);

} // namespace game
