#include "game/progress/ProgressStep.h"

#include "engine/core/Reset.h"

namespace game {

// A fresh launch has no step open. The storage forgets its open steps on the
// same reset, so the step is let go of, not committed.
struct ProgressStepReset {
    static void Run() {
        if (ProgressStep::_step)
            ProgressStep::_step->Detach();
        ProgressStep::_step.reset();
    }
};
static const engine::ResetHook g_progressStepReset{ProgressStepReset::Run};

void ProgressStep::Begin() {
    if (!_step)
        _step.emplace();
}

void ProgressStep::End() {
    _step.reset();
}

} // namespace game
