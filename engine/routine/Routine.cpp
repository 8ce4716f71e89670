#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineState.h"

#include <exception>

namespace engine {

// Without tail calls the next frame is resumed by an ordinary call, which
// may end by destroying the frame that holds this awaiter: nothing of it is
// touched after the call.
RoutineHandOver Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    detail::RoutineState* state = promise.state;
    if (promise.continuation && state && !state->stopRequested) {
        state->current = promise.continuation;
#if ENGINE_ROUTINE_TAIL_CALLS
        return promise.continuation;
#else
        promise.continuation.resume();
        return;
#endif
    }
    // The outermost frame is done (or the routine is stopping): back to the scheduler.
#if ENGINE_ROUTINE_TAIL_CALLS
    return std::noop_coroutine();
#endif
}

RoutineHandOver Routine::await_suspend(Handle parent) noexcept {
    Handle frame = _handle;
    promise_type& child = frame.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state)
        child.state->current = frame;
#if ENGINE_ROUTINE_TAIL_CALLS
    return frame;
#else
    frame.resume();
#endif
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::ErrorF("A routine stopped on an exception: {}", e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
    // Set before final suspension, so FinalAwaiter returns to the scheduler instead of resuming
    // the parent as if the child had succeeded.
    if (state)
        state->stopRequested = true;
}

} // namespace engine
