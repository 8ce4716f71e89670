#pragma once

#include "engine/routine/FramePool.h"

#include <coroutine>
#include <functional>
#include <utility>

// Control passes between a routine and the routine it awaits as a tail call
// ("symmetric transfer"), so chains of routines that finish at once never
// grow the stack. WebAssembly without its tail-call feature (which older
// browsers cannot compile) has no such call: there the hand-over is an
// ordinary call, and the stack grows by a frame per nested co_await that
// finishes at once until the chain suspends.
#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define ENGINE_ROUTINE_TAIL_CALLS 0
#else
#define ENGINE_ROUTINE_TAIL_CALLS 1
#endif

namespace engine {

namespace detail {
struct RoutineState;
}

#if ENGINE_ROUTINE_TAIL_CALLS
using RoutineHandOver = std::coroutine_handle<>;
#else
using RoutineHandOver = void;
#endif

// The return type of a timed routine: a C++20 coroutine that the frame loop
// resumes. Write one as a member function of a component and start it with
// Routines::Start(*this, Blink()):
//
//   Routine Blink() {
//       while (true) {
//           co_await WaitForSeconds{0.5f};
//           _light->SetActive(!_light->activeSelf());
//       }
//   }
//
// A routine waits by co_awaiting one of the waits below or another Routine
// (which then runs inside it to completion). A Routine that is never started
// never runs. Avoid coroutine lambdas with captures: the lambda object, and
// with it the captures, may be gone before the routine resumes.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Moves control back to whoever awaited this frame (the enclosing
    // routine), or to the scheduler when it is the outermost one.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        RoutineHandOver await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // The started routine this frame runs in; set when it is started or awaited.
        detail::RoutineState* state = nullptr;
        // The enclosing routine waiting for this one, if any.
        std::coroutine_handle<> continuation;

        // Frames come from the routine frame pool, so starting routines in
        // play does not allocate once the pool has warmed up.
        static void* operator new(std::size_t size) { return detail::FramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FramePool::Free(frame, size);
        }

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        // Frames start suspended; Routines::Start runs them at once up to their first wait.
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Logs the error and stops the whole routine.
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(_handle); }

    // co_await of a Routine runs it inside the awaiting routine until it finishes.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    RoutineHandOver await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    // Hands the frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Destroy() {
        if (_handle)
            std::exchange(_handle, {}).destroy();
    }

    Handle _handle;
};

namespace detail {
// Record what the suspended frame waits for; defined by the scheduler.
void AwaitGameSeconds(Routine::Handle frame, float seconds);
void AwaitRealSeconds(Routine::Handle frame, float seconds);
void AwaitNextFrame(Routine::Handle frame);
void AwaitEndOfFrame(Routine::Handle frame);
void AwaitCondition(Routine::Handle frame, const std::function<bool()>* condition);
} // namespace detail

// Waits the given seconds of game time (scaled), resuming on a later frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle frame) const { detail::AwaitGameSeconds(frame, seconds); }
    void await_resume() const noexcept {}
};

// Waits the given seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle frame) const { detail::AwaitRealSeconds(frame, seconds); }
    void await_resume() const noexcept {}
};

// Waits until the next frame, after its Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle frame) const { detail::AwaitNextFrame(frame); }
    void await_resume() const noexcept {}
};

// Waits until the end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle frame) const { detail::AwaitEndOfFrame(frame); }
    void await_resume() const noexcept {}
};

// Waits until the condition holds; checked now and then once per frame after Update.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle frame) const { detail::AwaitCondition(frame, &condition); }
    void await_resume() const noexcept {}
};

} // namespace engine
