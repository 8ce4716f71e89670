#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>

namespace engine {
class Component;
}

namespace engine::detail {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Condition };

// Book-keeping of one started routine, shared by the scheduler and the
// handles given out (which hold it weakly). Private to engine/routine.
struct RoutineState {
    Component* owner = nullptr;
    LifeRef ownerLife;
    // The outermost frame, owned here; destroying it destroys the frames it awaits.
    Routine::Handle top;
    // The innermost suspended frame: the one to resume.
    std::coroutine_handle<> current;

    WaitKind wait = WaitKind::None;
    // Frame in which the wait began; frame waits resume on a later frame.
    std::int64_t waitFrame = 0;
    // Deadline of a seconds wait, on the clock the wait uses.
    double deadline = 0;
    const std::function<bool()>* condition = nullptr;

    bool running = false;       // inside resume(): destruction must wait
    bool stopRequested = false; // stop once the frame suspends again
    bool finished = false;      // frames destroyed; the handle reports not running
};

} // namespace engine::detail
