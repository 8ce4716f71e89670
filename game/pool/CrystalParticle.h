#pragma once

#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"
#include "game/pool/IGetInPool.h"
#include "game/pool/IPoolable.h"
#include "game/pool/IReturnToPool.h"

namespace engine {
class ParticleSystem;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// A crystal sparkle that plays from the moment the pool hands it out and
// parks itself again after a fixed time.
class CrystalParticle : public engine::Component, public IPoolable, public IGetInPool, public IReturnToPool {
public:
    static void Describe(engine::TypeBuilder<CrystalParticle>& type);

    void OnGetInPool() override;
    void OnReturnToPool() override;

    void SetDuration(float seconds) { _duration = seconds; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine ReturnLater();
    void StartReturn();

    engine::ParticleSystem* _particleSystem = nullptr;
    float _duration = 1;
    engine::Transform* _transform = nullptr;
    engine::RoutineHandle _return;
    // Handed out while inactive: the return waits for the activation.
    bool _returnPending = false;
};

} // namespace game
