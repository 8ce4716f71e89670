/*
 * Binds template field names to the private members of the physics components and registers the
 * component types by name.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& type) {
    // Member pointers bypass the setters and their checks. CreateBody therefore replaces a mass of
    // 0 with 1, and SyncFromTransform compares the fields with the last applied values to catch
    // later direct writes.
    type.Field("mass", &Rigidbody2D::_mass)
        .Field("gravityScale", &Rigidbody2D::_gravityScale)
        .Field("linearDamping", &Rigidbody2D::_linearDamping)
        .Field("angularDamping", &Rigidbody2D::_angularDamping)
        .Field("freezeRotation", &Rigidbody2D::_freezeRotation);
}

void Collider2D::Describe(TypeBuilder<Collider2D>& type) {
    type.Field("isTrigger", &Collider2D::_isTrigger)
        .Field("offset", &Collider2D::_offset)
        .Field("friction", &Collider2D::_friction)
        .Field("bounciness", &Collider2D::_bounciness);
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type) {
    // The shared fields come from Collider2D's description, so one added there reaches circles and
    // boxes alike.
    type.Inherit<Collider2D>().Field("radius", &CircleCollider2D::_radius);
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
    type.Inherit<Collider2D>().Field("size", &BoxCollider2D::_size);
}

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
}

} // namespace engine
