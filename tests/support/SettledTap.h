#pragma once

#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

// A control just shown takes taps only a moment later (UiSystem::
// SETTLE_SECONDS), and a player's finger comes down on it no sooner: before a
// scripted tap at `point`, runs frames with `stepFrame` until the interface
// takes a tap there, for at most that moment and a frame or two. Returns
// whether it does (a point over nothing, or over a control that takes no
// taps, waits the whole moment and returns false).
template <typename StepFrame> bool WaitUntilTapsAreTaken(const engine::Vec2& point, StepFrame stepFrame) {
    const auto taken = [&] {
        bool interactable = false;
        engine::EventSystem::Raycast(point, &interactable);
        return interactable;
    };
    for (int frame = 0; frame < static_cast<int>(engine::UiSystem::SETTLE_SECONDS * 60) + 3; ++frame) {
        if (taken())
            return true;
        stepFrame();
    }
    return taken();
}

} // namespace testing_support
