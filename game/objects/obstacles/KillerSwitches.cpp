/*
 * Holds the behaviour of both track switches, which share one test for the wheel and then write
 * opposite trigger states to their hazard box. The box keeps the state of the last switch the
 * wheel entered.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/objects/obstacles/KillerDisabler.h"
#include "game/objects/obstacles/KillerEnabler.h"
#include "game/wheel/WheelCollisions.h"

// The two killer switches differ only in the state they give the hazard.
namespace game {

namespace {
// Decides by the tag of the object that carries the collider.
bool IsWheel(const engine::Collider2D& other) {
    return other.GetGameObject().CompareTag(WheelCollisions::TagWheel);
}
} // namespace

void KillerEnabler::Describe(engine::TypeBuilder<KillerEnabler>& type) {
    type.Field("_boxCollider2D", &KillerEnabler::_boxCollider2D);
}

void KillerEnabler::OnTriggerEnter2D(engine::Collider2D& other) {
    // The box is optional, so an unassigned switch stays inert.
    if (IsWheel(other) && _boxCollider2D)
        _boxCollider2D->SetIsTrigger(true);
}

void KillerDisabler::Describe(engine::TypeBuilder<KillerDisabler>& type) {
    type.Field("_boxCollider2D", &KillerDisabler::_boxCollider2D);
}

void KillerDisabler::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsWheel(other) && _boxCollider2D)
        _boxCollider2D->SetIsTrigger(false);
}

} // namespace game
