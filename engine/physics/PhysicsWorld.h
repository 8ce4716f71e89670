#pragma once

#include "engine/core/Math.h"

#include <box2d/b2_world.h>

namespace engine {

class Collider2D;
class Rigidbody2D;

// Internal to the physics module: the Box2D world behind Physics2D and the
// bookkeeping that mirrors scene objects into it. Bodies and colliders
// register while they are in the world; each step first brings the world up
// to date with their transforms and fields, then simulates, writes the bodies
// back and hands out the trigger contacts Box2D reported during the step.
// Lives from first use until the engine resets.
class PhysicsWorld {
public:
    // The Box2D world, created (and hooked into the frame loop) on first use.
    static b2World& Get();

    static void Add(Rigidbody2D& body);
    static void Remove(Rigidbody2D& body);
    static void Add(Collider2D& collider);
    static void Remove(Collider2D& collider);

    // Wakes the dynamic bodies whose fixtures overlap the box, so that a
    // static collider appearing or moving onto a resting body is noticed.
    static void WakeBodiesIn(const b2AABB& box);

    // One full step; see Physics2D::Simulate.
    static void Step(float seconds);

    // Applies gravity and iteration settings to the live world.
    static void ApplySettings();
};

// Conversions between the engine's vectors and Box2D's.
inline b2Vec2 ToB2(const Vec2& v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

} // namespace engine
