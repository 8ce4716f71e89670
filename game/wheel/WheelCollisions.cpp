/*
 * Reacts to the wheel's trigger contacts, choosing the response by the other object's tag. The
 * collider comes from scene data or, failing that, from the wheel's own object in Awake; its
 * radius gives the front edge passed to crushables.
 */
#include "game/wheel/WheelCollisions.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/common/ICrushabl.h"

namespace game {

void WheelCollisions::Describe(engine::TypeBuilder<WheelCollisions>& type) {
    type.Field("_circleCollider2D", &WheelCollisions::_circleCollider2D);
}

void WheelCollisions::Awake() {
    if (!_circleCollider2D)
        _circleCollider2D = GetComponent<engine::CircleCollider2D>();
}

void WheelCollisions::OnDestroy() {
    Kill.Clear();
}

void WheelCollisions::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag(TagPlusObject)) {
        ICrushabl* crushable = object.GetComponent<ICrushabl>();
        if (!crushable)
            return;
        engine::Transform& self = GetTransform();
        // The wheel's front edge along the track.
        const float radius = _circleCollider2D ? _circleCollider2D->radius() : 0.0f;
        // With the centre at x = 4 and radius 0.5 this passes 4.5; without a collider it passes
        // the centre.
        crushable->SetWheel(self, self.position().x + radius);
        return;
    }
    if (object.CompareTag(TagFinish)) {
        FinishReached.Raise();
        return;
    }
    if (object.CompareTag(TagKiller)) {
        // Stored before the event is raised, so a Kill listener that reads LastKiller() finds this
        // hazard.
        _lastKiller = &object;
        Kill.Raise();
    }
}

} // namespace game
