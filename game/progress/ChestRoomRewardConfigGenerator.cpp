#include "game/progress/ChestRoomRewardConfigGenerator.h"

#include "engine/storage/PlayerStorage.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"

namespace game {

void ChestRoomRewardConfigGenerator::Init() {
    _chestRoomRewardConfigs = RewardsConfig::GetChestRoomRewardConfigs();
    Load();
}

void ChestRoomRewardConfigGenerator::Load() {
    SetCurrentIndexReward(engine::PlayerStorage::GetInt(KeyChestRoomRewardIndex, 0));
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
    for (int i = _currentIndexReward; i < size; ++i)
        if (!RewardManager::IsRewardUnlocked(_chestRoomRewardConfigs[i].Key))
            return _chestRoomRewardConfigs[i];
    for (int i = 0; i < _currentIndexReward && i < size; ++i)
        if (!RewardManager::IsRewardUnlocked(_chestRoomRewardConfigs[i].Key))
            return _chestRoomRewardConfigs[i];
    return ChestRoomRewardConfig{};
}

} // namespace game
