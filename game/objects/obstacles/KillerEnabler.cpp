/*
 * Turns a hazard box into a trigger when a wheel-tagged collider enters this switch, the opposite
 * of KillerDisabler.
 */
#include "game/objects/obstacles/KillerEnabler.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "game/wheel/WheelCollisions.h"

namespace game {

void KillerEnabler::Describe(engine::TypeBuilder<KillerEnabler>& type) {
    type.Field("_boxCollider2D", &KillerEnabler::_boxCollider2D);
}

void KillerEnabler::OnTriggerEnter2D(engine::Collider2D& other) {
    // Entering again while the box is already a trigger changes nothing.
    if (other.GetGameObject().CompareTag(WheelCollisions::TagWheel) && _boxCollider2D)
        _boxCollider2D->SetIsTrigger(true);
}

} // namespace game
