/*
 * Eases its own position towards a target that SetTarget stores together with a life reference.
 * LateUpdate goes through Target(), which yields null once the target's object is gone, so a
 * destroyed target just stops the motion.
 */
#include "game/camera/CameraTarget.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/level/WayBuilder.h"

namespace game {

void CameraTarget::Describe(engine::TypeBuilder<CameraTarget>& type) {
    type.Field("_osset", &CameraTarget::_osset);
    type.Field("_target", &CameraTarget::_target);
    type.Field("_speed", &CameraTarget::_speed);
}

void CameraTarget::Awake() {
    // `_target` may have been filled as a described field, so this pairs it with its life
    // reference.
    SetTarget(_target);
    _cameraFollow =
        engine::Connect(WayBuilder::CameraFollow, [this](engine::Transform& target) { SetTarget(&target); });
}

void CameraTarget::OnDestroy() {
    _cameraFollow.Disconnect();
}

void CameraTarget::SetTarget(engine::Transform* target) {
    _target = target;
    _targetLife = target ? target->GetGameObject().Life() : engine::LifeRef{};
}

engine::Transform* CameraTarget::Target() const {
    return _target && !_targetLife.expired() ? _target : nullptr;
}

void CameraTarget::LateUpdate() {
    engine::Transform* target = Target();
    if (!target)
        return;
    // Lerp clamps the factor, so a long frame lands on the target at once.
    const float t = engine::Time::deltaTime() * _speed;
    // With speed 5 and a 0.02 s frame, t is 0.1: a gap of 10 units closes by 1.
    GetTransform().SetPosition(engine::math::Lerp(GetTransform().position(), target->position() + _osset, t));
}

} // namespace game
