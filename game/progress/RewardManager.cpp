/*
 * Keeps the rewards in memory and carries an unlock through to everything that depends on it.
 * Start-up fills the list from the configuration, and the other methods then look entries up by a
 * linear search on the kind. An unlock passes from the reward itself to the list of unlocked
 * kinds, then to the stored flag and last to the listeners. Asking for the newest kind takes the
 * flag down again.
 */
#include "game/progress/RewardManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/PlayerStorage.h"
#include "game/progress/BoxRewardController.h"
#include "game/progress/ChestRoomRewardConfigGenerator.h"
#include "game/progress/RewardsConfig.h"
#include "game/progress/StoredValue.h"
#include "game/progress/UnlockChunkTypeController.h"

#include <string>

namespace game {

// CashRewards has to come before UnlockChunkTypeController::Init, which copies the unlocked kinds
// out of the catalogue; the other way round that list would start empty.
void RewardManager::Init() {
    LoadKey();
    CashRewards();
    BoxRewardController::Init();
    ChestRoomRewardConfigGenerator::Init();
    UnlockChunkTypeController::Init();
}

void RewardManager::LoadKey() {
    // Going through the setter writes the cleaned value back at once: a stored 7 is clamped to 1,
    // read as true and saved as 1.
    SetIsNeedGenerateTypeChunk(StoredValue::Read(KeyIsNeedGenerateTypeChunk, 0, {0, 1}) > 0);
}

void RewardManager::SaveKey() {
    engine::PlayerStorage::SetInt(KeyIsNeedGenerateTypeChunk, _isNeedGenerateTypeChunk ? 1 : 0);
    engine::PlayerStorage::Save();
}

void RewardManager::SetIsNeedGenerateTypeChunk(bool value) {
    _isNeedGenerateTypeChunk = value;
    SaveKey();
}

void RewardManager::CashRewards() {
    for (const RewardConfig& config : RewardsConfig::GetAllRewardsConfig()) {
        // The first record of a kind wins, so Find has one possible answer for each key.
        if (Find(config.Key)) {
            engine::Log::ErrorF("Награды содержат одинаковые ключи {0}", ChunkTypeName(config.Key));
            continue;
        }
        _rewards.push_back(std::make_unique<Reward>(config));
    }
}

void RewardManager::UnlockReward(ChunkType key) {
    // This check also guards the pointer below: past it, Find cannot return null.
    if (!ContainsKey(key))
        return;
    Reward* reward = Find(key);
    if (reward->IsUnlock()) {
        engine::Log::ErrorF("Награда c ключем {0} уже была разблокирована", ChunkTypeName(key));
        return;
    }
    reward->SetIsUnlock(true);
    UnlockChunkTypeController::Add(key);
    SetIsNeedGenerateTypeChunk(true);
    // Raised last, so a listener already finds the kind in the unlocked list and the flag set.
    RewardUnlocked.Raise(key);
}

bool RewardManager::ContainsKey(ChunkType key) {
    if (Find(key))
        return true;
    LogNotFound(key);
    return false;
}

Reward* RewardManager::GetReward(ChunkType key) {
    return ContainsKey(key) ? Find(key) : nullptr;
}

bool RewardManager::IsRewardUnlocked(ChunkType key) {
    return ContainsKey(key) && Find(key)->IsUnlock();
}

std::vector<ChunkType> RewardManager::GetAllUnlockRewards() {
    std::vector<ChunkType> keys;
    for (const auto& reward : _rewards)
        if (reward->IsUnlock())
            keys.push_back(reward->Key());
    return keys;
}

std::optional<ChunkType> RewardManager::GetLastUnlockedReward() {
    // The flag is cleared and saved even when no kind is unlocked and the result is empty.
    SetIsNeedGenerateTypeChunk(false);
    return UnlockChunkTypeController::GetLast();
}

Reward* RewardManager::Find(ChunkType key) {
    for (const auto& reward : _rewards)
        if (reward->Key() == key)
            return reward.get();
    return nullptr;
}

void RewardManager::LogNotFound(ChunkType key) {
    engine::Log::Error("Награда с ключом " + ChunkTypeName(key) + " не найдена");
}

} // namespace game
