#pragma once

union SDL_Event;

namespace engine {

// Feeds SDL's mouse and touch events into Input. Mouse buttons and motion
// drive the primary pointer (and, with no real touch, the one emulated
// touch); finger events give the touch list. SDL's window coordinates (y
// down, in points) become screen pixels with y up, using the size in pixels
// of the event's window. It listens to every event the frame loop pumps,
// from start-up on.
class SdlInputSource {
public:
    // Feeds one event; events other than mouse, touch and focus loss are ignored.
    static void Handle(const SDL_Event& event);
    // Subscribes Handle to the frame loop's SDL events, once per process.
    static void Attach();
    // Size in pixels assumed when an event's window cannot be found (no video
    // subsystem, or a synthetic event); 1080 x 1920 by default.
    static void SetFallbackScreenSize(int width, int height);
};

} // namespace engine
