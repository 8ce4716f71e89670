#pragma once

#include "engine/app/Options.h"
#include "engine/core/Event.h"

#include <SDL_events.h>
#include <cstdint>
#include <optional>

namespace engine {

// The frame loop. Each iteration pumps SDL's events (when SDL's event
// subsystem is up, which the window brings with it) and raises SdlEvent for
// each, then runs World::Step. Windowed runs feed the real time between
// frames and pace themselves to Time::targetFrameRate(); while the window has
// lost focus (or the app is in the background) no frames run, so game time
// stands still, and the loop sleeps on the event queue. Headless runs step a
// fixed 1/60 s clock as fast as they can. The loop ends on Quit, on SDL_QUIT,
// or after the --frames limit. Rendering and input plug in through World's
// frame hooks and SdlEvent; this module knows nothing of them. In a browser
// the page owns the loop: Run hands each pass to the display's frame
// callback (the browser paces it) and never returns; Quitting is still
// raised when the loop ends.
// Static state; main thread only.
class Application {
public:
    // Runs frames until the loop ends; returns the exit code asked for by Quit
    // (0 by default). In a browser it does not return.
    static int Run(const Options& options);
    // Ends the loop after the current frame. Safe to call from any callback.
    static void Quit(int exitCode = 0);
    // True once Quit was asked for (or the loop has ended).
    static bool isQuitting();
    // The exit code the first Quit asked for (0 until then).
    static int exitCode();
    // The options of the current run.
    static const Options& options();
    // True for a run without a window on the stepped clock.
    static bool isHeadless();
    // False while the window has lost focus, is hidden (a browser tab in
    // the background) or the app is in the background.
    static bool isFocused();
    // What an SDL event says of the game being in front: false for a lost
    // focus, a hidden window or an app going to the background, true for
    // their returns, empty for any other event. The loop, the sound and the
    // input follow the same answer.
    static std::optional<bool> FocusOf(const SDL_Event& event);
    // Frames run by Run so far.
    static std::int64_t framesRun();

    // Every SDL event, as it is pumped at the start of a frame.
    static Event<const SDL_Event&>& SdlEvent();
    // Raised when focus is lost (false) or regained (true).
    static Event<bool>& FocusChanged();
    // Raised once as the loop ends, before Run returns (flush what must survive).
    static Event<>& Quitting();
};

} // namespace engine
