/*
 * Up and Down each make two changes that take different times: the plate's collider switches
 * within the call, then a tween turns the plate over _changeStateTime. The plate therefore already
 * kills while it is still rising. Without a plate both calls do nothing.
 */
#include "game/objects/obstacles/Plato.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Assert.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"

namespace game {

void Plato::Describe(engine::TypeBuilder<Plato>& type) {
    type.Field("_killerPlato", &Plato::_killerPlato);
    type.Field("_showRotation", &Plato::_showRotation);
    type.Field("_hideRotation", &Plato::_hideRotation);
    type.Field("_changeStateTime", &Plato::_changeStateTime);
}

void Plato::SetParts(engine::Transform* plate, const engine::Vec3& showRotation,
                     const engine::Vec3& hideRotation, float changeStateTime) {
    ENGINE_ASSERT(plate, "Plato::SetParts needs the plate it turns");
    _killerPlato = plate;
    _showRotation = showRotation;
    _hideRotation = hideRotation;
    _changeStateTime = changeStateTime;
}

void Plato::Up() {
    SetKilling(true);
    TurnTo(_showRotation);
}

void Plato::Down() {
    SetKilling(false);
    TurnTo(_hideRotation);
}

// One collider, found on the plate or beneath it, is switched; any further ones there keep their
// state. The lookup runs on each call, so nothing has to be refreshed when the plate is replaced.
void Plato::SetKilling(bool killing) {
    if (!_killerPlato)
        return;
    if (auto* blade = _killerPlato->GetGameObject().GetComponentInChildren<engine::Collider2D>(true))
        blade->SetEnabled(killing);
}

// The turn starts from the rotation the plate has now, read through the getter, not from the
// opposite end position. The lambdas capture the plate and not this component, so a later SetParts
// does not redirect a running turn.
void Plato::TurnTo(const engine::Vec3& euler) {
    if (!_killerPlato)
        return;
    engine::Transform* plate = _killerPlato;
    engine::Tween::ToRotation([plate] { return plate->localRotation(); },
                              [plate](engine::Quat q) { plate->SetLocalRotation(q); }, euler,
                              _changeStateTime, engine::RotateMode::Fast)
        .SetTarget(plate->GetGameObject());
}

} // namespace game
