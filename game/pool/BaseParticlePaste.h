#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "game/pool/IGetInPool.h"
#include "game/pool/IPoolable.h"
#include "game/pool/IReturnToPool.h"

namespace engine {
class ParticleSystem;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// The squirt a toothpaste tube holds: a pooled particle object that the tube
// takes from the pool, plays once when squeezed and gives back itself. It
// never parks itself; the pool notifications only keep it stopped.
class BaseParticlePaste : public engine::Component,
                          public IPoolable,
                          public IGetInPool,
                          public IReturnToPool {
public:
    static void Describe(engine::TypeBuilder<BaseParticlePaste>& type);

    virtual void PlayParticle();
    // Clears, then stops.
    virtual void StopParticle();

    void OnGetInPool() override { StopParticle(); }
    void OnReturnToPool() override { StopParticle(); }

    engine::ParticleSystem* Particles() const { return _particleSystem; }

protected:
    void Awake() override;
    virtual void OnCreated();

private:
    engine::ParticleSystem* _particleSystem = nullptr;
};

// A squirt class of one colour: BaseParticlePaste with its template fields.
template <typename Self> class PasteParticleOf : public BaseParticlePaste {
public:
    static void Describe(engine::TypeBuilder<Self>& type) { type.template Inherit<BaseParticlePaste>(); }
};

// The squirts by paste colour; pool keys only.
class PasteParticleRed : public PasteParticleOf<PasteParticleRed> {};
class PasteParticleBlue : public PasteParticleOf<PasteParticleBlue> {};
class PasteParticleGreen : public PasteParticleOf<PasteParticleGreen> {};

} // namespace game
