/*
 * Drives a crushable can through one attempt: rising crush progress starts the spray once, the
 * crush itself fills the cola level and starts a delayed puddle shrink, and each physics step then
 * moves the level by the wheel's distance. Base class calls come first in the overrides, because
 * the steps after them read state such as IsCrushed(). ResetState undoes the spray, the wait and
 * the shrink so the same object can be played again.
 */
#include "game/objects/crush/Soda.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace game {

int Soda::Crushed() {
    static const int id = engine::Animator::StringToHash("IsCrushed");
    return id;
}

int Soda::PlusColaKey() {
    static const int id = engine::Animator::StringToHash("PlusCola");
    return id;
}

void Soda::Describe(engine::TypeBuilder<Soda>& type) {
    type.Inherit<Crush>();
    type.Field("_particleSystem", &Soda::_particleSystem);
    type.Field("_patcicleCrushValue", &Soda::_patcicleCrushValue);
    type.Field("_puddle", &Soda::_puddle);
    type.Field("_delayToScalePuddle", &Soda::_delayToScalePuddle);
    type.Field("_scaleDuration", &Soda::_scaleDuration);
    type.Field("_maxDistance", &Soda::_maxDistance);
}

void Soda::SetParts(engine::ParticleSystem* spray, engine::Transform* puddle) {
    _particleSystem = spray;
    _puddle = puddle;
}

// The puddle delay is copied here, so a later change of _delayToScalePuddle does not alter the
// wait.
void Soda::OnCreated() {
    Crush::OnCreated();
    _preparedDelay = _delayToScalePuddle;
    StopSpray();
}

void Soda::SetAnimationPlusValue(float value) {
    Crush::SetAnimationPlusValue(value);
    // The comparison is strict: with the default threshold of 0.3, a value of exactly 0.3 does not
    // spray yet.
    if (value > _patcicleCrushValue)
        StartSpray();
}

void Soda::StartSpray() {
    if (_particlePlayed)
        return;
    // Latched even without a particle system. StopSpray leaves the latch alone, so only ResetState
    // lets the spray play again.
    _particlePlayed = true;
    if (_particleSystem) {
        _particleSystem->GetGameObject().SetActive(true);
        _particleSystem->Play();
    }
}

void Soda::StopSpray() {
    if (!_particleSystem)
        return;
    _particleSystem->Clear();
    _particleSystem->Stop();
    _particleSystem->GetGameObject().SetActive(false);
}

void Soda::SetIsCrushed(bool value) {
    Crush::SetIsCrushed(value);
    // Reads the state back from the base class instead of using the argument, so the puddle and
    // the animator follow what the base holds.
    if (IsCrushed())
        StartPuddleRoutine();
    if (engine::Animator* animator = AnimatorOrNull())
        animator->SetBool(Crushed(), IsCrushed());
    SetPlusCola(1);
}

void Soda::SetPlusCola(float value) {
    _plusCola = std::clamp(value, 0.0f, 1.0f);
    if (engine::Animator* animator = AnimatorOrNull())
        animator->SetFloat(PlusColaKey(), _plusCola);
}

void Soda::FixedUpdate() {
    if (!IsCrushed())
        return;
    engine::Transform* wheel = Check();
    if (!wheel)
        return;
    const float d = glm::distance(wheel->position(), OwnTransform().position());
    // Moves 0.01 per physics step, so draining from 1 to 0 takes about 100 steps. A wheel at
    // exactly _maxDistance still refills, and SetPlusCola clamps both ends.
    SetPlusCola(d > _maxDistance ? _plusCola - 0.01f : _plusCola + 0.01f);
}

void Soda::StartPuddleRoutine() {
    // Stopping the earlier wait makes a repeated crush restart the delay instead of running two
    // shrinks.
    _waitRoutine.Stop();
    if (isActiveAndEnabled())
        _waitRoutine = engine::Routines::Start(*this, ShrinkPuddleLater());
}

engine::Routine Soda::ShrinkPuddleLater() {
    co_await engine::WaitForSeconds{_preparedDelay};
    _shrinkTween.Kill(false);
    if (!_puddle)
        co_return;
    engine::Transform* puddle = _puddle;
    _shrinkTween = engine::Tween::To([puddle] { return puddle->localScale(); },
                                     [puddle](engine::Vec3 s) { puddle->SetLocalScale(s); },
                                     engine::Vec3(0, 0, 0), _scaleDuration)
                       .SetTarget(puddle->GetGameObject());
}

void Soda::ResetState() {
    Crush::ResetState();
    StopSpray();
    _particlePlayed = false;
    // A shrink still waiting would take the puddle of the next attempt away
    // before that soda is even touched.
    _waitRoutine.Stop();
    // Killed before the scale is restored, or a running shrink would overwrite it on its next
    // update.
    _shrinkTween.Kill(false);
    if (_puddle)
        _puddle->SetLocalScale(engine::Vec3(1, 1, 1));
}

} // namespace game
