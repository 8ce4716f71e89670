#include "engine/app/Application.h"

#include "engine/app/FramePacer.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <thread>

namespace engine {
namespace {
constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
// How long an unfocused loop sleeps on the event queue between checks.
constexpr int UNFOCUSED_WAIT_MS = 100;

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
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            SetFocus(false);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            SetFocus(true);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetFocus(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetFocus(true);
        break;
    default:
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
} // namespace

int Application::Run(const Options& options) {
    using Clock = FramePacer::Clock;
    AppState& s = S();
    // A Quit asked for before the loop started (during start-up) still counts.
    s.options = options;
    s.frames = 0;
    FramePacer pacer;
    Clock::time_point last = Clock::now();
    pacer.Restart(last);
    while (!s.quitting && !FrameLimitReached()) {
        const bool paused = !options.headless && !s.focused;
        Pump(paused ? UNFOCUSED_WAIT_MS : 0);
        if (s.quitting)
            break;
        if (!options.headless && !s.focused)
            continue;
        if (paused) {
            // Focus is back. The time spent away is not fed to the game: it resumes where it paused.
            last = Clock::now();
            pacer.Restart(last);
        }
        if (options.headless) {
            World::Step(HEADLESS_FRAME_SECONDS);
        } else {
            const Clock::time_point now = Clock::now();
            World::Step(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        ++s.frames;
        if (!options.headless && !s.quitting)
            std::this_thread::sleep_until(pacer.NextDeadline(Clock::now(), Time::targetFrameRate()));
    }
    s.quitting = true;
    s.quittingEvent.Raise();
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
