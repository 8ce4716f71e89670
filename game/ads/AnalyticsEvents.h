#pragma once

#include "engine/core/Reset.h"

#include <string_view>

namespace game {

// Two persisted counters whose values travel as the score of the level-failed
// and level-completed reports. Nothing adds to them during play; each report
// clears them afterwards, so a normal session sends score 0. Every write is
// stored and flushed at once.
class AnalyticsEvents {
public:
    static constexpr std::string_view FAILED_KEY = "CountDeadsLevelFailed";
    static constexpr std::string_view COMPLETE_KEY = "CountDeadsLevelComplete";

    // Reads both counters from the player storage (0 when absent); called by the start-up sequence.
    static void Init();

    // Score of the next level-failed report.
    static int CountDeadsLevelFailed() { return _countDeadsLevelFailed; }
    // Stores the counter, writes its key and flushes the storage.
    static void SetCountDeadsLevelFailed(int value);
    // Score of the next level-completed report.
    static int CountDeadsLevelComplete() { return _countDeadsLevelComplete; }
    // Stores the counter, writes its key and flushes the storage.
    static void SetCountDeadsLevelComplete(int value);

    // Writes 0 to the level-failed counter.
    static void ClearDeadsLevelFailed() { SetCountDeadsLevelFailed(0); }
    // Writes 0 to the level-completed counter.
    static void ClearDeadsLevelComplete() { SetCountDeadsLevelComplete(0); }

private:
    static inline int _countDeadsLevelFailed = 0;
    static inline int _countDeadsLevelComplete = 0;
    static inline engine::ResetHook _reset{[] {
        _countDeadsLevelFailed = 0;
        _countDeadsLevelComplete = 0;
    }};
};

} // namespace game
