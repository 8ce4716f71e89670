/*
 * Wraps one particle system, taken from the same object when scene data names none, and keeps it
 * stopped until PlayParticle is called.
 */
#include "game/pool/BaseParticlePaste.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

void BaseParticlePaste::Describe(engine::TypeBuilder<BaseParticlePaste>& type) {
    type.Field("_particleSystem", &BaseParticlePaste::_particleSystem);
}

void BaseParticlePaste::Awake() {
    OnCreated();
}

void BaseParticlePaste::OnCreated() {
    if (!_particleSystem)
        _particleSystem = GetComponent<engine::ParticleSystem>();
    // A system set to start by itself is silenced here, before its tube asks for it.
    StopParticle();
}

void BaseParticlePaste::PlayParticle() {
    if (_particleSystem)
        _particleSystem->Play();
}

void BaseParticlePaste::StopParticle() {
    if (!_particleSystem)
        return;
    _particleSystem->Clear();
    _particleSystem->Stop();
}

} // namespace game
