#include "game/objects/obstacles/TrafficLift.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RendererComponent.h"
#include "game/common/GameSounds.h"
#include "game/common/PlayState.h"
#include "game/objects/obstacles/Plato.h"

#include <cmath>

namespace game {
namespace {
// The switch is heard from this far from the wheel (a chunk is 12 units
// long), at this volume right by it: under the music, a cue and not a tick.
constexpr float SOUND_REACH = 14.0f;
constexpr float SOUND_VOLUME = 0.3f;
} // namespace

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
    _colorRoutine.Stop();
    _isRedSignal = true;
    _phaseStartedAt = engine::Time::time();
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
    _phaseStartedAt = engine::Time::time();
    ApplySignal();
    // Heard during play only: the pages over a paused road stay quiet.
    if (PlayState::IsGameStarted())
        GameSounds::PlayNear(GameSound::LightChange, GetTransform().position(), SOUND_REACH, SOUND_VOLUME);
}

void TrafficLift::Update() {
    if (_isRedSignal)
        return;
    // The phase itself still ends on the colour routine's clock; this only
    // shows how near the end is: off and on again, four times, before red.
    const float left = _changeColorDuration - (engine::Time::time() - _phaseStartedAt);
    const float into = WARNING_SECONDS - left;
    const bool lit = into < 0 || std::fmod(into, BLINK_SECONDS) >= BLINK_SECONDS * 0.5f;
    if (lit != _greenLampLit)
        ShowGreenLamp(lit);
}

void TrafficLift::ShowGreenLamp(bool lit) {
    _greenLampLit = lit;
    if (_downSpriteRenderer)
        _downSpriteRenderer->SetEnabled(lit);
    if (_downSphere)
        _downSphere->SetActive(lit);
}

void TrafficLift::ApplySignal() {
    const bool red = _isRedSignal;
    if (_topSpriteRenderer)
        _topSpriteRenderer->SetEnabled(red);
    if (_topSphere)
        _topSphere->SetActive(red);
    ShowGreenLamp(!red);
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
