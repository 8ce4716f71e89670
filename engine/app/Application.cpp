#include "engine/app/Application.h"

#include "engine/app/FramePacer.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
// How long an unfocused loop sleeps on the event queue between checks (not
// in a browser, where the page must never block).
[[maybe_unused]] constexpr int UNFOCUSED_WAIT_MS = 100;

struct AppState {
    Options options;
    bool quitting = false;
    int exitCode = 0;
    bool focused = true;
    std::int64_t frames = 0;
    Event<const SDL_Event&> sdlEvent;
    Event<bool> focusChanged;
    Event<> quittingEvent;
};

AppState& S() {
    static AppState state;
    return state;
}

// Subscribers (input, rendering) hook in once per process and stay; a reset
// only returns the loop to its launch state.
const ResetHook RESET{[] {
    AppState& s = S();
    s.options = Options{};
    s.quitting = false;
    s.exitCode = 0;
    s.focused = true;
    s.frames = 0;
}};

void SetFocus(bool focused) {
    AppState& s = S();
    if (s.focused == focused)
        return;
    s.focused = focused;
    s.focusChanged.Raise(focused);
}

void Handle(const SDL_Event& event) {
    S().sdlEvent.Raise(event);
    switch (event.type) {
    case SDL_QUIT:
        Application::Quit();
        break;
    default:
        if (const std::optional<bool> focused = Application::FocusOf(event))
            SetFocus(*focused);
        break;
    }
}

// Pumps every pending event; with a wait, first sleeps until one arrives or the time is up.
void Pump(int waitMs) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return;
    SDL_Event event;
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs))
        Handle(event);
    while (SDL_PollEvent(&event))
        Handle(event);
}

bool FrameLimitReached() {
    const AppState& s = S();
    return s.options.frames && s.frames >= *s.options.frames;
}

// The loop's clock between passes.
struct LoopClock {
    FramePacer pacer;
    FramePacer::Clock::time_point last;
};

enum class Pass { Frame, Paused, Over };

// One pass of the loop: pumps the events (while unfocused, first waiting up
// to `unfocusedWaitMs` for one), then steps a frame unless the game is paused.
Pass RunPass(LoopClock& clock, int unfocusedWaitMs) {
    using Clock = FramePacer::Clock;
    AppState& s = S();
    if (s.quitting || FrameLimitReached())
        return Pass::Over;
    const bool headless = s.options.headless;
    const bool paused = !headless && !s.focused;
    Pump(paused ? unfocusedWaitMs : 0);
    if (s.quitting)
        return Pass::Over;
    if (!headless && !s.focused)
        return Pass::Paused;
    if (paused) {
        // Focus is back. The time spent away is not fed to the game: it resumes where it paused.
        clock.last = Clock::now();
        clock.pacer.Restart(clock.last);
    }
    if (headless) {
        World::Step(HEADLESS_FRAME_SECONDS);
    } else {
        const Clock::time_point now = Clock::now();
        World::Step(std::chrono::duration<double>(now - clock.last).count());
        clock.last = now;
    }
    ++s.frames;
    return Pass::Frame;
}

void EndLoop() {
    AppState& s = S();
    s.quitting = true;
    s.quittingEvent.Raise();
}

#ifdef __EMSCRIPTEN__
// The browser calls this once per display frame; the page never blocks, so
// an unfocused pass does not wait for events.
void BrowserPass(void* clock) {
    if (RunPass(*static_cast<LoopClock*>(clock), 0) == Pass::Over) {
        emscripten_cancel_main_loop();
        EndLoop();
    }
}
#endif
} // namespace

int Application::Run(const Options& options) {
    AppState& s = S();
    // A Quit asked for before the loop started (during start-up) still counts.
    s.options = options;
    s.frames = 0;
    // Static: in the browser the loop outlives this call's stack.
    static LoopClock clock;
    clock.last = FramePacer::Clock::now();
    clock.pacer.Restart(clock.last);
#ifdef __EMSCRIPTEN__
    // The browser owns the loop and paces it to the display; this call does not return.
    emscripten_set_main_loop_arg(&BrowserPass, &clock, 0, true);
#else
    Pass pass;
    while ((pass = RunPass(clock, UNFOCUSED_WAIT_MS)) != Pass::Over)
        if (pass == Pass::Frame && !options.headless && !s.quitting)
            std::this_thread::sleep_until(
                clock.pacer.NextDeadline(FramePacer::Clock::now(), Time::targetFrameRate()));
    EndLoop();
#endif
    return s.exitCode;
}

int Application::exitCode() {
    return S().exitCode;
}

void Application::Quit(int exitCode) {
    AppState& s = S();
    if (!s.quitting)
        s.exitCode = exitCode;
    s.quitting = true;
}

bool Application::isQuitting() {
    return S().quitting;
}
const Options& Application::options() {
    return S().options;
}
bool Application::isHeadless() {
    return S().options.headless;
}
bool Application::isFocused() {
    return S().focused;
}
std::optional<bool> Application::FocusOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        // A browser reports a tab put in the background as hidden, and not
        // always as a lost focus.
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
            return false;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
            return true;
        default:
            return std::nullopt;
        }
    case SDL_APP_WILLENTERBACKGROUND:
        return false;
    case SDL_APP_DIDENTERFOREGROUND:
        return true;
    default:
        return std::nullopt;
    }
}
std::int64_t Application::framesRun() {
    return S().frames;
}
Event<const SDL_Event&>& Application::SdlEvent() {
    return S().sdlEvent;
}
Event<bool>& Application::FocusChanged() {
    return S().focusChanged;
}
Event<>& Application::Quitting() {
    return S().quittingEvent;
}

} // namespace engine
