#pragma once

#include "engine/core/Math.h"

namespace engine {

// The 2D physics settings of the game and the entry point of one simulation
// step. Everything is static: there is one physics world per process, in the
// x-y plane with y up. The world is created on first use and stepped by the
// frame loop once per fixed step (after FixedUpdate); a reset of the engine
// empties it and restores the default settings.
class Physics2D {
public:
    static constexpr Vec2 DEFAULT_GRAVITY{0.0f, -9.81f};
    static constexpr int DEFAULT_VELOCITY_ITERATIONS = 8;
    static constexpr int DEFAULT_POSITION_ITERATIONS = 3;

    // Acceleration applied to every dynamic body (times its gravity scale).
    static Vec2 gravity();
    static void SetGravity(const Vec2& gravity);
    // Solver iterations per step; more is stiffer and slower. Values below 1 are raised to 1.
    static int velocityIterations();
    static void SetVelocityIterations(int iterations);
    static int positionIterations();
    static void SetPositionIterations(int iterations);

    // Runs one step of `seconds` now: mirrors moved objects and changed
    // colliders into the world, simulates, writes dynamic bodies back to their
    // transforms, then delivers the trigger-enter messages of the step. The
    // frame loop calls it; tests and benchmarks may call it directly. Not to be
    // called from inside a trigger handler.
    static void Simulate(float seconds);
};

} // namespace engine
