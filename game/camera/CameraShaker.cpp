/*
 * Plays shakes and punches on the local position of its own transform, one at a time, since they
 * all share `_activeTween`. The fields hold five groups of settings, filled through Describe or
 * the setters. Each request reads its group at the moment of the call and passes it to PlayShake,
 * or to Punch in the case of Step. Both paths kill the old tween before they store the new one.
 */
#include "game/camera/CameraShaker.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/app/GameController.h"

namespace game {

void CameraShaker::Describe(engine::TypeBuilder<CameraShaker>& type) {
    type.Field("_durationDead", &CameraShaker::_durationDead);
    type.Field("_strenghtDead", &CameraShaker::_strenghtDead);
    type.Field("_vibroDead", &CameraShaker::_vibroDead);
    type.Field("_randomnesDead", &CameraShaker::_randomnesDead);
    type.Field("_snappingDead", &CameraShaker::_snappingDead);
    type.Field("_fadeOutDead", &CameraShaker::_fadeOutDead);
    type.Field("_durationBoost", &CameraShaker::_durationBoost);
    type.Field("_strenghtBoost", &CameraShaker::_strenghtBoost);
    type.Field("_vibroBoost", &CameraShaker::_vibroBoost);
    type.Field("_randomnesBoost", &CameraShaker::_randomnesBoost);
    type.Field("_snappingBoost", &CameraShaker::_snappingBoost);
    type.Field("_fadeOutBoost", &CameraShaker::_fadeOutBoost);
    type.Field("_durationStep", &CameraShaker::_durationStep);
    type.Field("_strenghtStep", &CameraShaker::_strenghtStep);
    type.Field("_vibroStep", &CameraShaker::_vibroStep);
    type.Field("_elasticityStep", &CameraShaker::_elasticityStep);
    type.Field("_durationFinish", &CameraShaker::_durationFinish);
    type.Field("_strenghtFinish", &CameraShaker::_strenghtFinish);
    type.Field("_vibroFinish", &CameraShaker::_vibroFinish);
    type.Field("_randomnesFinish", &CameraShaker::_randomnesFinish);
    type.Field("_snappingFinish", &CameraShaker::_snappingFinish);
    type.Field("_fadeOutFinish", &CameraShaker::_fadeOutFinish);
    type.Field("_durationPlayedDead", &CameraShaker::_durationPlayedDead);
    type.Field("_strenghtPlayeDead", &CameraShaker::_strenghtPlayeDead);
    type.Field("_vibroPlayeDead", &CameraShaker::_vibroPlayeDead);
    type.Field("_randomnesPlayeDead", &CameraShaker::_randomnesPlayeDead);
    type.Field("_snappingPlayeDead", &CameraShaker::_snappingPlayeDead);
    type.Field("_fadeOutPlayeDead", &CameraShaker::_fadeOutPlayeDead);
}

// A setter only stores values and leaves a running tween alone. PlayerDead copies the fields into
// a new preset on each call, so a change shows from the next shake.
void CameraShaker::SetDeadPreset(const ShakePreset& p) {
    _durationDead = p.duration;
    _strenghtDead = p.strength;
    _vibroDead = p.vibrato;
    _randomnesDead = p.randomness;
    _snappingDead = p.snapping;
    _fadeOutDead = p.fadeOut;
}

void CameraShaker::SetBoostPreset(const ShakePreset& p) {
    _durationBoost = p.duration;
    _strenghtBoost = p.strength;
    _vibroBoost = p.vibrato;
    _randomnesBoost = p.randomness;
    _snappingBoost = p.snapping;
    _fadeOutBoost = p.fadeOut;
}

// A punch has elasticity in place of the randomness, snapping and fade of a shake.
void CameraShaker::SetStepPreset(const PunchPreset& p) {
    _durationStep = p.duration;
    _strenghtStep = p.strength;
    _vibroStep = p.vibrato;
    _elasticityStep = p.elasticity;
}

void CameraShaker::SetFinishPreset(const ShakePreset& p) {
    _durationFinish = p.duration;
    _strenghtFinish = p.strength;
    _vibroFinish = p.vibrato;
    _randomnesFinish = p.randomness;
    _snappingFinish = p.snapping;
    _fadeOutFinish = p.fadeOut;
}

// Feeds PlayerDeadShake, while SetDeadPreset feeds PlayerDead; the two groups are separate, so
// tuning one does not change the other.
void CameraShaker::SetPlayedDeadPreset(const ShakePreset& p) {
    _durationPlayedDead = p.duration;
    _strenghtPlayeDead = p.strength;
    _vibroPlayeDead = p.vibrato;
    _randomnesPlayeDead = p.randomness;
    _snappingPlayeDead = p.snapping;
    _fadeOutPlayeDead = p.fadeOut;
}

void CameraShaker::Awake() {
    _playerDead = engine::Connect(GameController::PlayerDead, [this] { PlayerDead(); });
}

void CameraShaker::OnDestroy() {
    _playerDead.Disconnect();
    // The tween's lambdas hold a reference to this object's transform, so it must not run on after
    // the object is gone.
    _activeTween.Kill(false);
}

void CameraShaker::PlayShake(const ShakePreset& preset) {
    // Kill comes first because two live tweens would both write the local position. The position
    // stays where the old tween left it, so a caller that wants a move about the origin resets it
    // beforehand, as CameraFeedback does.
    _activeTween.Kill(false);
    engine::Transform& t = GetTransform();
    // The lambdas capture only the transform and not the preset, which the callers pass as a
    // temporary that ends with their call.
    _activeTween = engine::Tween::Shake<engine::Vec3>([&t] { return t.localPosition(); },
                                                      [&t](engine::Vec3 p) { t.SetLocalPosition(p); },
                                                      preset.duration, preset.strength, preset.vibrato,
                                                      preset.randomness, preset.snapping, preset.fadeOut)
                       .SetTarget(GetGameObject());
}

void CameraShaker::PlayerDead() {
    // The braces fill ShakePreset by position, so the order must match its declaration; swapping
    // the last two, both bool, would still compile.
    PlayShake({_durationDead, _strenghtDead, _vibroDead, _randomnesDead, _snappingDead, _fadeOutDead});
}

void CameraShaker::GlobalBoostEnable(bool inBoost) {
    if (!inBoost)
        return;
    PlayShake({_durationBoost, _strenghtBoost, _vibroBoost, _randomnesBoost, _snappingBoost, _fadeOutBoost});
}

void CameraShaker::Step() {
    _activeTween.Kill(false);
    engine::Transform& t = GetTransform();
    // Punch takes strength before duration, the reverse of Shake above.
    _activeTween = engine::Tween::Punch<engine::Vec3>(
                       [&t] { return t.localPosition(); }, [&t](engine::Vec3 p) { t.SetLocalPosition(p); },
                       _strenghtStep, _durationStep, _vibroStep, _elasticityStep)
                       .SetTarget(GetGameObject());
}

void CameraShaker::GameFinished() {
    PlayShake(
        {_durationFinish, _strenghtFinish, _vibroFinish, _randomnesFinish, _snappingFinish, _fadeOutFinish});
}

void CameraShaker::PlayerDeadShake() {
    PlayShake({_durationPlayedDead, _strenghtPlayeDead, _vibroPlayeDead, _randomnesPlayeDead,
               _snappingPlayeDead, _fadeOutPlayeDead});
}

} // namespace game
