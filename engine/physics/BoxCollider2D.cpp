/*
 * Builds and refreshes the Box2D rectangle behind a box collider. Creation and in-place refresh
 * share Fill, so both give the same shape for the same size and pose.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {
namespace {
// Box2D needs a shape with some extent; a zero scale (a pooled object shrunk
// away) keeps this much.
constexpr float MIN_HALF_EXTENT = 1e-4f;

void Fill(b2PolygonShape& box, const Vec2& size, const Collider2D::ShapePose& pose) {
    // SetAsBox takes half extents: width 2 at scale 3 gives 3.
    const float hx = std::max(MIN_HALF_EXTENT, 0.5f * std::max(0.0f, size.x) * pose.scale.x);
    const float hy = std::max(MIN_HALF_EXTENT, 0.5f * std::max(0.0f, size.y) * pose.scale.y);
    box.SetAsBox(hx, hy, ToB2(pose.center), pose.angle);
}
} // namespace

void BoxCollider2D::SetSize(const Vec2& size) {
    if (size.x < 0 || size.y < 0)
        Log::ErrorF("BoxCollider2D: size must not be negative, got ({}, {})", size.x, size.y);
    // Only the negative component becomes 0; the fixture follows at the next SyncToWorld, which
    // compares ShapeSize.
    _size = glm::max(size, Vec2(0, 0));
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const ShapePose& pose) const {
    b2PolygonShape box;
    Fill(box, _size, pose);
    // A local shape is enough because Box2D's CreateFixture clones it.
    def.shape = &box;
    return body.CreateFixture(&def);
}

void BoxCollider2D::UpdateShape(b2Shape& shape, const ShapePose& pose) const {
    Fill(static_cast<b2PolygonShape&>(shape), _size, pose);
}

} // namespace engine
