#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "game/progress/Reward.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// The reward catalogue: one Reward per configured reward, built at start-up in
// configuration order, with its unlock state kept in the player storage.
// Unlocks rewards on request, adds each newly unlocked kind to the kinds the
// level generator draws from, and flags that the next level must show it.
// Process-wide static state that lives for the whole run.
class RewardManager {
public:
    // Storage key of the "show the newest kind next" flag.
    static constexpr std::string_view KeyIsNeedGenerateTypeChunk = "KeyIsNeedGenerateTypeChunk";

    // Raised with the kind after a reward has been unlocked.
    static inline engine::Event<ChunkType> RewardUnlocked;

    // Start-up: the flag, the catalogue, the box reward, the chest room's prize
    // generator and the unlocked kinds.
    static void Init();
    // Reads the stored flag (any value above 0 means set) through the setter.
    static void LoadKey();
    // Writes the flag as 1 or 0 and flushes the store.
    static void SaveKey();
    static bool IsNeedGenerateTypeChunk() { return _isNeedGenerateTypeChunk; }
    // Stores the flag and saves it.
    static void SetIsNeedGenerateTypeChunk(bool value);

    // Builds one Reward per configured reward; a repeated kind is logged and skipped.
    static void CashRewards();
    // Unlocks a locked reward: stored, added to the unlocked kinds, flagged
    // for the next level and announced. Unknown or unlocked keys are logged.
    static void UnlockReward(ChunkType key);
    // True when the catalogue holds the key; otherwise logs the not-found error.
    static bool ContainsKey(ChunkType key);
    // The entry, or null after the not-found error.
    static Reward* GetReward(ChunkType key);
    // Held and unlocked; an unknown key logs the not-found error and gives false.
    static bool IsRewardUnlocked(ChunkType key);
    // The kinds of all unlocked rewards, in catalogue order.
    static std::vector<ChunkType> GetAllUnlockRewards();
    // Clears the flag (stored) and returns the most recently unlocked kind
    // (nothing, logged, when no kind is unlocked).
    static std::optional<ChunkType> GetLastUnlockedReward();

    // The catalogue in configuration order.
    static const std::vector<std::unique_ptr<Reward>>& Rewards() { return _rewards; }

private:
    static Reward* Find(ChunkType key);
    static void LogNotFound(ChunkType key);

    static inline std::vector<std::unique_ptr<Reward>> _rewards;
    static inline bool _isNeedGenerateTypeChunk = false;
    static inline engine::ResetHook _reset{[] {
        RewardUnlocked.Clear();
        _rewards.clear();
        _isNeedGenerateTypeChunk = false;
    }};
};

} // namespace game
