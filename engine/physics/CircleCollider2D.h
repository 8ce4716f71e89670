#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle collider: a radius about the offset, in the object's local units
// (the world radius grows with the larger of the object's x and y scale).
// The radius may change at run time; an overlapping trigger stays entered.
//
// Template fields: those of Collider2D and "radius".
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;

    float radius() const { return _radius; }
    // Negative values are an error and become 0.
    void SetRadius(float radius);

    // Lists the template fields (see the class comment).
    static void Describe(TypeBuilder<CircleCollider2D>& type);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const ShapePose& pose) const override;
    void UpdateShape(b2Shape& shape, const ShapePose& pose) const override;
    Vec2 ShapeSize() const override { return {_radius, _radius}; }

private:
    float _radius = 0.5f;
};

} // namespace engine
