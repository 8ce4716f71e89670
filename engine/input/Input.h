#pragma once

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <vector>

namespace engine {

// The player's pointer and touches as of this frame. Input is sampled once
// per frame, before Update, so every reader of a frame sees the same values.
// Everything is static; a reset of the engine clears it.
//
// The primary pointer is mouse button 0 and the mouse position; on a phone
// the platform drives it from the first finger. The touch list holds the
// fingers on the screen; when there is no real touch, a held mouse button 0
// appears as one emulated touch. Screen positions are pixels with the origin
// at the bottom-left and y growing upwards.
//
// Input sources (SdlInputSource, ScriptedInput) feed the raw state through
// the "fed by input sources" operations; changes they make are seen from the
// next sample on. A press and release between two samples still shows as
// held (and as a touch that began) for one frame.
class Input {
public:
    static constexpr int MOUSE_BUTTONS = 3;

    // Button held in this frame (0 = primary, 1 = secondary, 2 = middle).
    static bool GetMouseButton(int button);
    // Button went down (up) between the previous frame and this one.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pointer position in screen pixels, z = 0.
    static Vec3 mousePosition();

    // Number of touches in this frame, and touch i of them (in the order the
    // fingers came down). An index out of range is logged and gives a
    // cancelled touch with fingerId -1.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // --- fed by input sources ---
    // Makes sure the frame loop samples input from now on; every feeding
    // operation does it, sources that only queue work call it themselves.
    static void EnsureSampled();
    static void SetMousePosition(const Vec2& position);
    // `emulateTouch` false for pointer events the platform made up from a
    // real touch, which must not add a second, emulated touch.
    static void SetMouseButton(int button, bool down, bool emulateTouch = true);
    // A real finger, known to its source by `sourceId`.
    static void FingerDown(std::int64_t sourceId, const Vec2& position);
    static void FingerMove(std::int64_t sourceId, const Vec2& position);
    // Lifted where it last was (move it first to lift it elsewhere).
    static void FingerUp(std::int64_t sourceId);
    static void FingerCancel(std::int64_t sourceId);
    // The app lost the player's attention (focus, background): every finger
    // is cancelled and every button released, so nothing stays held.
    static void CancelAll();

    // Takes this frame's sample now. The frame loop does it before Update;
    // tests that drive input without frames may call it.
    static void Sample();
};

} // namespace engine
