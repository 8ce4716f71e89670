#pragma once

#include "engine/core/Reset.h"
#include "game/progress/ChestRoomRewardConfig.h"

#include <string_view>
#include <vector>

namespace game {

// Chooses the main prize of the chest room: the first prize record, searched
// from a stored start position round to the one before it, whose reward is not
// unlocked yet (a crystal record always qualifies). The start position is read
// from the player storage at start-up and written back; nothing in the game
// advances it, so the prize moves down the list only as rewards are won.
// A static holder set up by the reward catalogue at start-up.
class ChestRoomRewardConfigGenerator {
public:
    // Storage key of the start position.
    static constexpr std::string_view KeyChestRoomRewardIndex = "ChestRoomRewardIndex";

    // Start-up: takes the prize list of the rewards configuration, then Load().
    static void Init();
    // Sets the start position to the stored one (0 when absent), through the setter.
    static void Load();
    // Writes the start position and flushes the store.
    static void Save();

    static int CurrentIndexReward() { return _currentIndexReward; }
    // Stores the position (one at or past the end of the list becomes 0), then Save().
    static void SetCurrentIndexReward(int value);

    // The main prize of the next visit; a record made by default when no record qualifies.
    static ChestRoomRewardConfig GetConfig();

    // The prize list taken by Init.
    static const std::vector<ChestRoomRewardConfig>& Configs() { return _chestRoomRewardConfigs; }

private:
    static inline int _currentIndexReward = 0;
    static inline std::vector<ChestRoomRewardConfig> _chestRoomRewardConfigs;
    static inline engine::ResetHook _reset{[] {
        _currentIndexReward = 0;
        _chestRoomRewardConfigs.clear();
    }};
};

} // namespace game
