#pragma once

#include "engine/storage/PlayerStorage.h"

#include <optional>

namespace game {

// The step of progress that continuing past a won level makes: from the
// finish page's next-level or claim control, through the interstitial or the
// reward page, to the next level being built. The box progress, the claimed
// reward, the level numbers and the analytics counters change at their usual
// moments, but reach the save together when the step ends, so a quit halfway
// (during the advert, on the reward page) leaves the save as it was on the
// finish page and the box is neither credited twice nor claimed early.
// A static holder; main thread only.
class ProgressStep {
public:
    // Opens the step; nothing happens when one is already open.
    static void Begin();
    // Ends the step: its changes are saved in one transaction. Nothing happens without an open step.
    static void End();
    static bool IsOpen() { return _step.has_value(); }

private:
    friend struct ProgressStepReset;
    static inline std::optional<engine::PlayerStorage::Transaction> _step;
};

} // namespace game
