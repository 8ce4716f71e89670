/*
 * Runs a two-phase light: a routine waits one period, flips the signal and applies it to the
 * lamps, spheres, collider and plate, over and over. _isRedSignal is the single source for all of
 * these, and ApplySignal is the one place that passes it on. Creation, activation and reset all go
 * through StartTrafficLift.
 */
#include "game/objects/obstacles/TrafficLift.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RendererComponent.h"
#include "game/common/GameSounds.h"
#include "game/common/PlayState.h"
#include "game/objects/obstacles/Plato.h"

namespace game {

void TrafficLift::Describe(engine::TypeBuilder<TrafficLift>& type) {
    type.Field("_topSpriteRenderer", &TrafficLift::_topSpriteRenderer);
    type.Field("_downSpriteRenderer", &TrafficLift::_downSpriteRenderer);
    type.Field("_topSphere", &TrafficLift::_topSphere);
    type.Field("_downSphere", &TrafficLift::_downSphere);
    type.Field("_collider", &TrafficLift::_collider);
    type.Field("_changeColorDuration", &TrafficLift::_changeColorDuration);
    type.Field("_plato", &TrafficLift::_plato);
}

// Stores the parts without applying the signal, so new ones take the current state at the next
// ApplySignal.
void TrafficLift::SetParts(const Parts& parts, float changeColorDuration) {
    _topSpriteRenderer = parts.topLamp;
    _downSpriteRenderer = parts.downLamp;
    _topSphere = parts.topSphere;
    _downSphere = parts.downSphere;
    _collider = parts.collider;
    _plato = parts.plato;
    _changeColorDuration = changeColorDuration;
}

void TrafficLift::Awake() {
    StartTrafficLift();
}

void TrafficLift::OnEnable() {
    StartTrafficLift();
}

void TrafficLift::StartTrafficLift() {
    // Awake and OnEnable may both come here, so the old routine is stopped first; two running at
    // once would flip the signal twice per period.
    _colorRoutine.Stop();
    _isRedSignal = true;
    // Applied directly and not through ChangeColor, so a restart makes no sound.
    ApplySignal();
    // A light on a parked chunk starts its phases when the chunk is shown.
    if (isActiveAndEnabled())
        _colorRoutine = engine::Routines::Start(*this, ColorRoutine());
}

engine::Routine TrafficLift::ColorRoutine() {
    while (true) {
        // The wait comes before the flip, which gives the first red its full length: with the
        // default of 2 seconds, red lasts from 0 to 2 and green from 2 to 4. The period is read
        // anew for each wait.
        co_await engine::WaitForSeconds{_changeColorDuration};
        ChangeColor();
    }
}

void TrafficLift::ChangeColor() {
    _isRedSignal = !_isRedSignal;
    ApplySignal();
    // Heard during play only: the pages over a paused road stay quiet.
    if (PlayState::IsGameStarted())
        GameSounds::PlayAt(GameSound::LightChange, GetTransform().position());
}

void TrafficLift::ApplySignal() {
    const bool red = _isRedSignal;
    if (_topSpriteRenderer)
        _topSpriteRenderer->SetEnabled(red);
    if (_downSpriteRenderer)
        _downSpriteRenderer->SetEnabled(!red);
    if (_topSphere)
        _topSphere->SetActive(red);
    if (_downSphere)
        _downSphere->SetActive(!red);
    // The collider works opposite to the plate: enabled on green, disabled on red. Each part is
    // optional and skipped when null.
    if (_collider)
        _collider->SetEnabled(!red);
    if (_plato) {
        if (red)
            _plato->Up();
        else
            _plato->Down();
    }
}

} // namespace game
