#pragma once

#include "engine/routine/Routine.h"

#include <cstddef>
#include <memory>

namespace engine {

class Component;

namespace detail {
struct RoutineState;
}

// Refers to a started routine without owning it; stays safe to use after the
// routine has finished or its component is gone.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // Stops the routine; from inside the routine itself it stops at its next wait.
    void Stop();
    // True until the routine finishes or is stopped.
    bool IsRunning() const;

private:
    friend class Routines;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    std::weak_ptr<detail::RoutineState> _state;
};

// The scheduler of timed routines. A routine belongs to a component: it stops
// when that component is disabled, its object is deactivated or destroyed,
// when it is stopped through its handle, or with StopAll. Waits resume in the
// frame's routine phase (after Update: seconds, frames and conditions) and at
// the end of the frame (after rendering). Static state; main thread only.
class Routines {
public:
    // Runs the routine at once up to its first wait, then lets the frame loop
    // resume it. The owner must be enabled and active; otherwise this logs an
    // error, drops the routine and returns a handle that is not running.
    static RoutineHandle Start(Component& owner, Routine routine);
    // Stops every routine of the component.
    static void StopAll(Component& owner);
    // Routines started and not yet finished.
    static std::size_t RunningCount();
};

} // namespace engine
