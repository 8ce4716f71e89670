#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
template <typename T> class TypeBuilder;

// How AddForce treats its vector.
enum class ForceMode2D {
    Force,   // a continuous force over the next step: velocity changes by force / mass * step
    Impulse, // an instant change of momentum: velocity changes by force / mass
};

// A dynamic body of the 2D physics world. The body is the object's transform:
// after every step its x, y and rotation about z are written back (z and the
// rotation about the other axes are kept), and moving the transform by hand
// (positioning, re-parenting, taking the object from a pool) teleports the
// body at the next step. Colliders on this object and on its descendants that
// have no nearer body are attached to it. Deactivating the object (or
// disabling the component) takes the body out of the simulation;
// reactivating puts it back with its velocity kept.
//
// Template fields: "mass", "gravityScale", "linearDamping", "angularDamping",
// "freezeRotation".
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    // Mass in kilograms, independent of the colliders' areas. Values <= 0 are
    // an error and keep the previous mass.
    float mass() const { return _mass; }
    void SetMass(float mass);
    // Multiplier of the world's gravity for this body.
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    // Linear and angular velocity damping (0 = none); negative values become 0.
    float linearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);
    // While frozen the body does not turn; freezing also stops any spin.
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // Linear velocity in units per second.
    Vec2 velocity() const;
    void SetVelocity(const Vec2& velocity);
    // Angular velocity in degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Position and rotation (degrees about z) of the body as of the last step.
    Vec2 position() const;
    float rotation() const;

    // False while Box2D has put the resting body to sleep (or it is out of the world).
    bool IsAwake() const;

    // Adds a force at the centre of mass. Force-mode forces added before a
    // step add up and act during that step only; impulses act at once.
    // Ignored while the body is out of the simulation.
    void AddForce(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);

    // Lists the template fields (see the class comment).
    static void Describe(TypeBuilder<Rigidbody2D>& type);

    // The colliders currently attached to this body.
    const std::vector<Collider2D*>& attachedColliders() const { return _colliders; }

    // --- used by the physics module ---
    b2Body* body() const { return _body; }
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    // Re-derives the mass data after the colliders changed.
    void ApplyMass();
    // Teleports the body if its transform was moved since the last write-back,
    // and applies field values written directly.
    void SyncFromTransform();
    // Writes the simulated pose back to the transform.
    void WriteToTransform();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateBody();
    void DestroyBody();
    void ApplySettings();
    // Colliders of the subtree that should be on this body attach to it.
    void GatherColliders();

    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.05f;
    bool _freezeRotation = false;

    // Values last handed to Box2D, to notice fields written directly.
    float _appliedMass = -1.0f;
    float _appliedGravityScale = -1.0f;
    float _appliedLinearDamping = -1.0f;
    float _appliedAngularDamping = -1.0f;
    bool _appliedFreezeRotation = false;

    b2Body* _body = nullptr;
    // Kept while out of the world so the body resumes as it left.
    Vec2 _velocity{0, 0};
    float _angularVelocity = 0;
    std::vector<Collider2D*> _colliders;
    std::uint64_t _syncedVersion = 0;
    bool _registered = false;
};

} // namespace engine
