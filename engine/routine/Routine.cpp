/*
 * Hands control between nested coroutine frames by returning the handle to run next, keeping the
 * shared state's current frame in step so the scheduler resumes the innermost one.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineState.h"

#include <exception>

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    detail::RoutineState* state = promise.state;
    // After a stop the parent must not run on; the scheduler's Resume then destroys the whole
    // chain.
    if (promise.continuation && state && !state->stopRequested) {
        state->current = promise.continuation;
        return promise.continuation;
    }
    // The outermost frame is done (or the routine is stopping): back to the scheduler.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _handle.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state)
        child.state->current = _handle;
    return _handle;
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
