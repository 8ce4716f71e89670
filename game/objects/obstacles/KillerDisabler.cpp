/*
 * Makes a hazard box solid when a wheel-tagged collider enters this switch, the opposite of
 * KillerEnabler.
 */
#include "game/objects/obstacles/KillerDisabler.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "game/wheel/WheelCollisions.h"

namespace game {

void KillerDisabler::Describe(engine::TypeBuilder<KillerDisabler>& type) {
    type.Field("_boxCollider2D", &KillerDisabler::_boxCollider2D);
}

void KillerDisabler::OnTriggerEnter2D(engine::Collider2D& other) {
    // Other colliders are ignored, and without an assigned box the switch does nothing.
    if (other.GetGameObject().CompareTag(WheelCollisions::TagWheel) && _boxCollider2D)
        _boxCollider2D->SetIsTrigger(false);
}

} // namespace game
