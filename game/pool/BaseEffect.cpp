/*
 * Runs one use of a pooled effect: PlayEffect starts the particles and a wait routine, whose end
 * calls ReturnToPool, and the pool then calls back OnReturnToPool to wipe what belonged to that
 * use.
 */
#include "game/pool/BaseEffect.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "game/pool/PoolObjects.h"

namespace game {

void BaseEffect::Describe(engine::TypeBuilder<BaseEffect>& type) {
    type.Field("_particleSystems", &BaseEffect::_particleSystems);
    type.Field("_playTime", &BaseEffect::_playTime);
}

void BaseEffect::Awake() {
    OnCreated();
}

void BaseEffect::OnCreated() {}

void BaseEffect::PlayEffect() {
    for (engine::ParticleSystem* particles : _particleSystems)
        if (particles)
            particles->Play();
    StartWaitDestroy();
}

void BaseEffect::StartWaitDestroy() {
    // Without this, playing again during a wait would let the older routine park the effect too
    // early.
    RemoveWaitDestroy();
    if (isActiveAndEnabled())
        _waitDestroy = engine::Routines::Start(*this, WaitToReturnPool());
}

engine::Routine BaseEffect::WaitToReturnPool() {
    // The length is read as the wait begins, so SetDelay has to come before PlayEffect to count.
    co_await engine::WaitForSeconds{YieldInstruction()};
    ReturnToPool();
}

void BaseEffect::RemoveWaitDestroy() {
    _waitDestroy.Stop();
}

void BaseEffect::ReturnToPool() {
    RemoveWaitDestroy();
    ClearParticleAndPause();
    PoolObjects::Release(this, true);
}

void BaseEffect::ClearParticleAndPause() {
    for (engine::ParticleSystem* particles : _particleSystems)
        if (particles) {
            particles->Stop();
            particles->Clear();
        }
}

void BaseEffect::OnReturnToPool() {
    // The next user falls back to _playTime unless it sets a delay of its own.
    _delay.reset();
    RemoveWaitDestroy();
}

} // namespace game
