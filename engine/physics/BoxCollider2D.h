#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A box collider: a rectangle of the given size centred on the offset,
// turned with the object about z and stretched by its x and y scale. The
// size may change at run time; an overlapping trigger stays entered.
//
// Template fields: those of Collider2D and "size".
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;

    const Vec2& size() const { return _size; }
    // Negative components are an error and become 0.
    void SetSize(const Vec2& size);

    // Lists the template fields (see the class comment).
    static void Describe(TypeBuilder<BoxCollider2D>& type);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const ShapePose& pose) const override;
    void UpdateShape(b2Shape& shape, const ShapePose& pose) const override;
    Vec2 ShapeSize() const override { return _size; }

private:
    Vec2 _size{1, 1};
};

} // namespace engine
