#pragma once

#include "engine/core/Math.h"

#include <functional>

namespace engine {

// Plays the player's part for tests and the autoplay bot: presses, moves and
// releases of the primary pointer (which, like a mouse, also shows as the one
// emulated touch), real fingers for multi-touch, and a queue of frames whose
// actions run just before each frame's input sample. Immediate calls are seen
// from the next sample on. Static; a reset of the engine empties the queue.
class ScriptedInput {
public:
    // The primary pointer goes down at `position` (in screen pixels, y up).
    static void Press(const Vec2& position);
    // The primary pointer moves; while pressed, its touch moves with it.
    static void MoveTo(const Vec2& position);
    // The primary pointer goes up where it is.
    static void Release();

    // Real fingers, numbered by the script (not the touch's fingerId).
    static void TouchDown(int finger, const Vec2& position);
    static void TouchMove(int finger, const Vec2& position);
    static void TouchUp(int finger);
    static void TouchCancel(int finger);

    // Queues one frame: `actions` run just before that frame's sample.
    static void QueueFrame(std::function<void()> actions);
    // Queues `frames` frames in which nothing changes.
    static void QueueWait(int frames);
    // Queues a drag of the primary pointer: a press at `from` on the first
    // frame, `moveFrames` frames moving in equal steps to `to`, `holdFrames`
    // frames resting there, and a release on the frame after.
    static void QueueDrag(const Vec2& from, const Vec2& to, int moveFrames, int holdFrames = 0);
    // Frames still queued.
    static int queuedFrames();
    static void ClearQueue();

    // Runs the actions of the next queued frame, if any (called by Input::Sample).
    static void ApplyNextFrame();
};

} // namespace engine
