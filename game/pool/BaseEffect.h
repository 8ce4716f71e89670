#pragma once

#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"
#include "game/pool/IGetInPool.h"
#include "game/pool/IPoolable.h"
#include "game/pool/IReturnToPool.h"

#include <optional>
#include <vector>

namespace engine {
class ParticleSystem;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// A short pooled particle effect: a set of particle systems played together
// that parks itself in the pool again a fixed time after it starts. Fetched,
// placed and started by EffectPool::GetEffect. Each concrete effect is its own
// class (the pool keys objects by exact class), one class per template.
class BaseEffect : public engine::Component, public IPoolable, public IGetInPool, public IReturnToPool {
public:
    static void Describe(engine::TypeBuilder<BaseEffect>& type);

    // Plays every particle system and (re)starts the wait before parking.
    virtual void PlayEffect();
    // Parks the effect now: wait stopped, particles stopped and cleared.
    virtual void ReturnToPool();
    // The wait of the next play becomes `delay` seconds (until the effect is parked).
    void SetDelay(float delay) { _delay = delay; }

    void OnGetInPool() override {}
    void OnReturnToPool() override;

    float PlayTime() const { return _playTime; }
    void SetPlayTime(float seconds) { _playTime = seconds; }
    // The wait the return routine uses, in seconds: the delay set for this
    // use, else the effect's own play time.
    float YieldInstruction() const { return _delay.value_or(_playTime); }
    // The running return routine, if any.
    const engine::RoutineHandle& WaitDestroy() const { return _waitDestroy; }
    void SetParticleSystems(std::vector<engine::ParticleSystem*> systems) {
        _particleSystems = std::move(systems);
    }

protected:
    void Awake() override;
    // The creation step.
    virtual void OnCreated();
    virtual void ClearParticleAndPause();
    virtual void RemoveWaitDestroy();
    virtual void StartWaitDestroy();
    virtual engine::Routine WaitToReturnPool();

private:
    std::vector<engine::ParticleSystem*> _particleSystems;
    float _playTime = 1;
    // A wait set for this use only; without one the effect's own play time
    // applies. Kept apart from _playTime so that a delay set before the
    // object's first activation survives its creation step.
    std::optional<float> _delay;
    engine::RoutineHandle _waitDestroy;
};

} // namespace game
