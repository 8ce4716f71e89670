#pragma once

#include "engine/core/Reset.h"
#include "game/progress/BoxRewards.h"
#include "game/progress/StoredValue.h"

#include <string_view>
#include <vector>

namespace game {

// What counting one finished level did to the box, as the finish page shows
// it: the bar ran from `from` towards `to` with the target `target` it had
// before, and when the box was ready its reward was claimed (the bar then
// starts again from 0). Without a box left the bar is not shown.
struct BoxStep {
    bool hasBox = false;
    bool claimed = false;
    int from = 0;
    int to = 0;
    int target = 0;
};

// Progress towards the box that holds the next reward. Finishing a level and
// leaving it through the finish page's next-level control adds a fixed step;
// claiming a full box unlocks its reward and empties the bar. The box is always
// the first entry of the configured box list whose reward is still locked.
//
// Process-wide: initialised once by the reward catalogue at start-up, stored in
// the player storage on every change, reset to launch state for each test.
class BoxRewardController {
public:
    // Storage key of the progress.
    static constexpr std::string_view KeyBoxRewardProgress = "BoxRewardProgress";
    // Progress added per finished level.
    static constexpr int StepAddProgress = 10;
    // Target shown when no box is left.
    static constexpr int NoBoxTarget = 999999;
    // The most progress a save can hold: a step for every level of the longest game.
    static constexpr int MaxProgress = 10000000;
    static constexpr ValueRange PROGRESS_RANGE{0, MaxProgress};

    // Takes the box list from the rewards configuration, then loads the progress.
    static void Init();
    // Same with an explicit box list (tests and tools).
    static void Init(std::vector<BoxRewards> boxes);
    // Reads the stored progress (0 when absent) through the setter, so it is written back.
    static void Load();
    // Writes the progress and flushes the store.
    static void Save();

    static int CurrentProgress();
    // Stores the value (bounded to PROGRESS_RANGE, no equality test) and saves.
    static void SetCurrentProgress(int value);

    // The box of the bar: the first listed box whose reward is locked, or null.
    static const BoxRewards* FindReward();
    static bool HasNextReward();
    // The bar's target: the box's CountLevelsToOpen minus the progress; NoBoxTarget without a box.
    static int GetCountGemsToNextReward();
    // The progress once the current level is counted.
    static int GetNextProgress();
    // A box exists and the next progress reaches its target.
    static bool IsRewardReady();
    // Counts one finished level.
    static void UpdateProgress();
    // Counts one won level the way the finish page leaves it: a ready box is
    // claimed, any other gets its step. Part of the win's one commit.
    static BoxStep CountFinishedLevel();
    // Unlocks the box's reward and empties the bar; logs an error when there is no box.
    static void ClaimReward();
    static void ResetProgress();

    // The configured box list, in order.
    static const std::vector<BoxRewards>& Boxes();

private:
    static inline int _currentProgress = 0;
    static inline std::vector<BoxRewards> _boxRewards;
    static inline engine::ResetHook _reset{[] {
        _currentProgress = 0;
        _boxRewards.clear();
    }};
};

} // namespace game
