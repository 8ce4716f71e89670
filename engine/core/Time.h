#pragma once

#include <cstdint>

namespace engine {

// Game time of the frame loop. Advanced by the loop either from the real
// clock or by hand (tests and headless runs step it). All values are seconds.
class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr float MAX_DELTA_TIME = 1.0f / 3.0f;

    // Game time at the start of this frame (scaled).
    static float time();
    // Duration of this frame (scaled, capped at MAX_DELTA_TIME); inside
    // FixedUpdate it is the fixed step, as engines of this kind do.
    static float deltaTime();
    static float fixedDeltaTime() { return FIXED_DELTA_TIME; }
    // Unscaled game time, unaffected by the time scale.
    static float unscaledTime();
    static float unscaledDeltaTime();
    // Real seconds since start-up (wall clock, or the stepped clock in headless runs).
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Frames the game would like per second; the loop paces itself by it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // --- driven by the frame loop ---
    // Begins a frame that lasted `realSeconds` of real time; returns the scaled delta.
    static float BeginFrame(double realSeconds);
    // Marks that fixed steps are running (deltaTime reads the fixed step).
    static void SetInFixedStep(bool inFixed);
    static bool InFixedStep();
    // Game time of the fixed-step clock (advances by FIXED_DELTA_TIME per step).
    static float fixedTime();
    static void AdvanceFixedTime();
};

} // namespace engine
