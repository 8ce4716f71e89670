/*
 * Each frame this compares the box's trigger flag with the state last drawn and redraws only on a
 * difference. Enabling draws the state directly, while later changes are animated; both paths go
 * through Show, which records the state, switches the signs and scales the teeth. A single tween
 * handle covers the teeth, so at most one raise or sink is tracked at a time.
 */
#include "game/objects/obstacles/KillerLook.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/RequiredReference.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace game {

void KillerLook::Describe(engine::TypeBuilder<KillerLook>& type) {
    type.Field("_killer", &KillerLook::_killer);
    type.Field("_teeth", &KillerLook::_teeth);
    type.Field("_armedSigns", &KillerLook::_armedSigns);
    type.Field("_safeHeight", &KillerLook::_safeHeight);
    type.Field("_raiseTime", &KillerLook::_raiseTime);
}

void KillerLook::Awake() {
    engine::RequireReference(*this, _killer, "_killer");
    engine::RequireReference(*this, _teeth, "_teeth");
}

void KillerLook::OnEnable() {
    // A chunk coming out of the pool shows its state at once, without a pop.
    Show(IsArmed(), false);
}

void KillerLook::Update() {
    const bool armed = IsArmed();
    if (armed != _shownArmed)
        Show(armed, true);
}

void KillerLook::OnDisable() {
    _raise.Kill(true);
}

// Without a box the look counts as harmless: teeth sunk, signs off.
bool KillerLook::IsArmed() const {
    return _killer && _killer->isTrigger();
}

void KillerLook::Show(bool armed, bool animate) {
    _shownArmed = armed;
    for (engine::GameObject* sign : _armedSigns)
        if (sign)
            sign->SetActive(armed);
    if (!_teeth)
        return;
    // The previous tween has to go before a new scale is set, or both would write the teeth's
    // scale in the same frames.
    _raise.Kill(false);
    engine::Transform* teeth = _teeth;
    // Only the height varies; x and z are set to 1, so any other authored width is lost. With the
    // default _safeHeight, sunk teeth get (1, 0.4, 1).
    const engine::Vec3 scale(1, armed ? 1.0f : _safeHeight, 1);
    if (!animate || _raiseTime <= 0) {
        teeth->SetLocalScale(scale);
        return;
    }
    // The teeth spring up with a little overshoot, so arming catches the
    // eye; they sink plainly.
    _raise = engine::Tween::To([teeth] { return teeth->localScale(); },
                               [teeth](engine::Vec3 s) { teeth->SetLocalScale(s); }, scale, _raiseTime)
                 .SetEase(armed ? engine::Ease::OutBack : engine::Ease::OutQuad)
                 .SetTarget(teeth->GetGameObject());
}

} // namespace game
