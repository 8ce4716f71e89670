/*
 * Builds and refreshes the Box2D circle behind a circle collider, through one Fill for both paths.
 * The pose's angle goes unused, since turning a circle about its centre changes nothing.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

namespace engine {
namespace {
// Box2D needs a shape with some extent; a zero scale (a pooled object shrunk
// away) keeps this much.
constexpr float MIN_RADIUS = 1e-4f;

void Fill(b2CircleShape& circle, float radius, const Collider2D::ShapePose& pose) {
    circle.m_p = ToB2(pose.center);
    // A circle cannot stretch unevenly, so the larger scale wins: radius 0.5 at scale (2, 3) gives
    // 1.5.
    circle.m_radius = std::max(MIN_RADIUS, radius * std::max(pose.scale.x, pose.scale.y));
}
} // namespace

void CircleCollider2D::SetRadius(float radius) {
    if (radius < 0) {
        Log::ErrorF("CircleCollider2D: radius must not be negative, got {}", radius);
        radius = 0;
    }
    _radius = radius;
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const ShapePose& pose) const {
    b2CircleShape circle;
    Fill(circle, std::max(0.0f, _radius), pose);
    def.shape = &circle;
    return body.CreateFixture(&def);
}

void CircleCollider2D::UpdateShape(b2Shape& shape, const ShapePose& pose) const {
    // The cast holds because CreateFixture gave this fixture a circle shape.
    Fill(static_cast<b2CircleShape&>(shape), std::max(0.0f, _radius), pose);
}

} // namespace engine
