#pragma once

#include "engine/core/Event.h"
#include "game/progress/RewardConfig.h"

#include <string>

namespace game {

// One entry of the reward catalogue: its configuration and its unlock state,
// which lives in the player storage under the name of the reward's kind.
// Owned by the catalogue (RewardManager) for the whole run.
class Reward {
public:
    // Raised with the new state each time the unlock state is set.
    engine::Event<bool> IsUnlockChanged;

    // Unlocked at once when the configuration says so (and stored); otherwise
    // the state is loaded from the storage.
    explicit Reward(RewardConfig config);

    ChunkType Key() const { return _rewardConfig.Key; }
    const std::string& Material() const { return _rewardConfig.Material; }
    const std::string& Visualize() const { return _rewardConfig.Visualize; }
    const std::string& Mesh() const { return _rewardConfig.Mesh; }
    const RewardConfig& Config() const { return _rewardConfig; }

    bool IsUnlock() const { return _isUnlock; }
    // Stores the state (no equality test), saves it and raises IsUnlockChanged.
    void SetIsUnlock(bool value);

    // Reads the stored state (exactly 1 means unlocked) through the setter,
    // which writes it back, then announces it once more.
    void Load();
    // Writes 1 or 0 under the reward's key and flushes the store.
    void Save();
    // The storage key of the unlock state: the kind's enumerator name.
    std::string StorageKey() const;

private:
    const RewardConfig _rewardConfig;
    bool _isUnlock = false;
};

} // namespace game
