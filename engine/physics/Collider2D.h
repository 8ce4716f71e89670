#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace engine {

class Rigidbody2D;
template <typename T> class TypeBuilder;

// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on
// its object or an ancestor; without one it is static and follows its
// object's world transform (x, y, rotation about z, scale x and y) whenever
// the object moves, is re-parented or comes back from a pool. A trigger
// collider reports overlaps instead of colliding: when it begins to overlap
// another collider, OnTriggerEnter2D(other) is delivered after the physics
// step to every live component, enabled or not, of both objects (and of the
// objects of their bodies) while the receiving object stays active; a
// handler may destroy, deactivate, re-parent or change anything. Disabling
// the component or deactivating its object takes the collider out of the
// world, and bringing it back lets it enter again. Changes to the fields
// take effect at the next physics step. Changes of size, offset and place
// keep the collider's contacts, so an overlapped trigger is not entered
// again; switching isTrigger rebuilds them, so a collider that becomes a
// trigger while something touches it reports that entry.
//
// Template fields: "isTrigger", "offset", "friction", "bounciness".
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Trigger colliders report contacts and do not collide. Safe to switch at any time.
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    // Centre of the shape in the object's local space.
    const Vec2& offset() const { return _offset; }
    void SetOffset(const Vec2& offset) { _offset = offset; }
    // Surface friction (0 = ice) and bounciness (0 = none, 1 = fully elastic).
    float friction() const { return _friction; }
    void SetFriction(float friction) { _friction = friction; }
    float bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness) { _bounciness = bounciness; }

    // The body this collider is attached to, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return _owner; }
    // True while the collider takes part in the simulation.
    bool IsInWorld() const { return _fixture != nullptr; }

    // Lists the template fields (see the class comment).
    static void Describe(TypeBuilder<Collider2D>& type);

    // Where the shape sits in its body's frame, and the object's scale.
    struct ShapePose {
        Vec2 center{0, 0}; // in the body's frame
        float angle = 0;   // radians, relative to the body
        Vec2 scale{1, 1};  // absolute world scale of the collider's object
    };

    // --- used by the physics module ---
    // Brings the fixture up to date with the transform and the fields.
    void SyncToWorld();
    // Re-resolves which body the collider belongs to and rebuilds if it changed.
    void Reattach();
    // Takes the fixture out of the world (the owner's body is going away).
    void DropFixture();

protected:
    Collider2D() = default;

    // Subclasses create their fixture from the pose, and refresh the shape of
    // an existing fixture in place (so contacts survive the change).
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const ShapePose& pose) const = 0;
    virtual void UpdateShape(b2Shape& shape, const ShapePose& pose) const = 0;
    // The size fields of the shape, compared between steps to notice changes.
    virtual Vec2 ShapeSize() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Attach();
    void Detach();
    Rigidbody2D* ResolveOwner() const;
    b2Body* OwnerBody() const;
    ShapePose ComputePose(const b2Body& body) const;
    // Places this collider's own static body at the object's world pose.
    void PlaceStaticBody();
    void RememberBuilt(const ShapePose& pose);
    void WakeNeighbours() const;

    bool _isTrigger = false;
    Vec2 _offset{0, 0};
    float _friction = 0.4f;
    float _bounciness = 0.0f;

    Rigidbody2D* _owner = nullptr;
    b2Body* _staticBody = nullptr; // own body while static
    b2Fixture* _fixture = nullptr;
    bool _registered = false;
    std::size_t _registryIndex = 0;

    // State the fixture was last built or refreshed from.
    std::uint64_t _syncedVersion = 0;
    ShapePose _builtPose;
    Vec2 _builtSize{0, 0};
    Vec2 _builtOffset{0, 0};
    bool _builtTrigger = false;
    float _builtFriction = 0;
    float _builtBounciness = 0;

    friend class PhysicsWorld;
};

} // namespace engine
