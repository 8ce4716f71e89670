/*
 * Keeps a reward's unlock flag in step with the player storage: setting it saves first and then
 * notifies, and loading goes through the same setter.
 */
#include "game/progress/Reward.h"

#include "engine/core/EnumTable.h"
#include "engine/storage/PlayerStorage.h"
#include "game/progress/StoredValue.h"

#include <utility>

namespace game {

Reward::Reward(RewardConfig config) : _rewardConfig(std::move(config)) {
    // A configured unlock overrides whatever the storage holds.
    if (_rewardConfig.IsUnlock)
        SetIsUnlock(true);
    else
        Load();
}

std::string Reward::StorageKey() const {
    return ChunkTypeName(_rewardConfig.Key);
}

void Reward::SetIsUnlock(bool value) {
    _isUnlock = value;
    Save();
    IsUnlockChanged.Raise(value);
}

void Reward::Load() {
    SetIsUnlock(StoredValue::ReadUnlockFlag(StorageKey()));
    IsUnlockChanged.Raise(_isUnlock);
}

// The name written here must equal StorageKey, which Load reads from.
void Reward::Save() {
    // The key's name as a view, so a claim in play makes no string.
    engine::PlayerStorage::SetInt(engine::EnumNameView(_rewardConfig.Key), _isUnlock ? 1 : 0);
    engine::PlayerStorage::Save();
}

} // namespace game
