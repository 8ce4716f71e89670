/*
 * Turns the distance a wheel travels after first touching an object into crush progress. SetWheel
 * records the touch, and Update then feeds the wheel's advance through the virtual
 * SetAnimationPlusValue, so subclasses can replace the rule while keeping the tracking. Reaching
 * full progress raises the events and plays the sound. ResetState ends the tracking, after which a
 * new touch is needed.
 */
#include "game/objects/crush/Crush.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/common/GameSounds.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {

int Crush::Plus() {
    static const int id = engine::Animator::StringToHash("Plus");
    return id;
}

void from_json(const nlohmann::json& json, CylindSettings& settings) {
    settings.Dist = json.value("Dist", settings.Dist);
}

void Crush::Describe(engine::TypeBuilder<Crush>& type) {
    type.Field("_cylindSettings", &Crush::_cylindSettings);
    type.Field("_animator", &Crush::_animator);
    type.Field("_crushSound", &Crush::_crushSound);
}

void Crush::Awake() {
    OnCreated();
}

void Crush::OnCreated() {
    _transform = &GetTransform();
}

engine::Transform* Crush::Check() const {
    // The raw pointer counts only while its object's life reference holds; a destroyed wheel reads
    // as no wheel.
    return _check && !_checkLife.expired() ? _check : nullptr;
}

void Crush::StopTracking() {
    _check = nullptr;
    _checkLife.reset();
}

void Crush::SetWheel(engine::Transform& target, float collisionPosition) {
    // The first touch fixes the numbers; a repeated one must not move the zero point in mid-crush.
    if (Check())
        return;
    const float p = target.position().x;
    _check = &target;
    _checkLife = target.GetGameObject().Life();
    _offsetX = collisionPosition - p;
    _collosionPosition = collisionPosition;
    // Wheel at x 2, touch at 3, object at 4 and Dist 1: the offset is 1 and the maximum 4.
    // Progress is then 0.5 with the wheel at 3, and 1 at 4.
    _maxDistanceToPlus = OwnTransform().position().x - _offsetX + _cylindSettings.Dist;
    _zeroPoint = p;
}

void Crush::Update() {
    Crash();
}

void Crush::Crash() {
    engine::Transform* wheel = Check();
    if (_isCrushed || !wheel)
        return;
    const float range = _maxDistanceToPlus - _zeroPoint;
    // A range of zero or less means the front edge is already past the full
    // crush point; the division would give infinity or nothing at all. The
    // rule depends only on the distance travelled, not on where along the
    // track the object stands.
    if (range <= 0) {
        SetAnimationPlusValue(1);
        return;
    }
    SetAnimationPlusValue((wheel->position().x - _zeroPoint) / range);
}

void Crush::SetAnimationPlusValue(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // Progress never falls here, so a wheel rolling back does not undo the squash.
    if (v < _animationPlusValue)
        return;
    _animationPlusValue = v;
    if (_animator)
        _animator->SetFloat(Plus(), v);
    SetIsCrushed(1.0f - _animationPlusValue < 0.000001f);
}

void Crush::SetIsCrushed(bool value) {
    if (value == _isCrushed)
        return;
    // Stored before the events are raised, so a listener that asks IsCrushed gets the new state.
    _isCrushed = value;
    IsCrushedChanged.Raise(value);
    if (value) {
        GameSounds::Play(_crushSound);
        AnyCrushed.Raise(*this);
    }
}

void Crush::ResetState() {
    SetIsCrushed(false);
    // Written directly, since the setter above would refuse a lower value.
    _animationPlusValue = 0.001f;
    if (_animator)
        _animator->SetFloat(Plus(), 0.001f);
    StopTracking();
}

} // namespace game
