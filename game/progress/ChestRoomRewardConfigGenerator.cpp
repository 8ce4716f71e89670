#include "game/progress/ChestRoomRewardConfigGenerator.h"

#include "engine/storage/PlayerStorage.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "game/progress/StoredValue.h"

#include <algorithm>
#include <limits>

namespace game {

void ChestRoomRewardConfigGenerator::Init() {
    _chestRoomRewardConfigs = RewardsConfig::GetChestRoomRewardConfigs();
    Load();
}

void ChestRoomRewardConfigGenerator::Load() {
    // Only a negative position is out of range: one past the list wraps to its top.
    SetCurrentIndexReward(
        StoredValue::Read(KeyChestRoomRewardIndex, 0, {0, std::numeric_limits<int>::max()}));
}

void ChestRoomRewardConfigGenerator::Save() {
    engine::PlayerStorage::SetInt(KeyChestRoomRewardIndex, _currentIndexReward);
    engine::PlayerStorage::Save();
}

void ChestRoomRewardConfigGenerator::SetCurrentIndexReward(int value) {
    // A negative position would index before the list; a stored one can only
    // come from a damaged save, so it starts the search at the top like one
    // past the end does.
    const int size = static_cast<int>(_chestRoomRewardConfigs.size());
    _currentIndexReward = value >= size || value < 0 ? 0 : value;
    Save();
}

ChestRoomRewardConfig ChestRoomRewardConfigGenerator::GetConfig() {
    const int size = static_cast<int>(_chestRoomRewardConfigs.size());
    // The current index is kept inside [0, size) by SetCurrentIndexReward.
    const auto current = static_cast<std::size_t>(std::clamp(_currentIndexReward, 0, size));
    for (std::size_t i = current; i < _chestRoomRewardConfigs.size(); ++i)
        if (!RewardManager::IsRewardUnlocked(_chestRoomRewardConfigs[i].Key))
            return _chestRoomRewardConfigs[i];
    for (std::size_t i = 0; i < current; ++i)
        if (!RewardManager::IsRewardUnlocked(_chestRoomRewardConfigs[i].Key))
            return _chestRoomRewardConfigs[i];
    return ChestRoomRewardConfig{};
}

} // namespace game
