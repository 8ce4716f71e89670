#include "game/pool/CrystalParticle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "game/pool/PoolObjects.h"

namespace game {

void CrystalParticle::Describe(engine::TypeBuilder<CrystalParticle>& type) {
    type.Field("_particleSystem", &CrystalParticle::_particleSystem);
    type.Field("_duration", &CrystalParticle::_duration);
}

void CrystalParticle::Awake() {
    _transform = &GetTransform();
}

void CrystalParticle::OnGetInPool() {
    if (_particleSystem)
        _particleSystem->Play();
    StartReturn();
}

void CrystalParticle::StartReturn() {
    _return.Stop();
    // The pool hands type-keyed objects out inactive, and a routine can only
    // run on an active object: the wait starts when the object is shown.
    if (!isActiveAndEnabled()) {
        _returnPending = true;
        return;
    }
    _returnPending = false;
    _return = engine::Routines::Start(*this, ReturnLater());
}

void CrystalParticle::OnEnable() {
    if (_returnPending)
        StartReturn();
}

engine::Routine CrystalParticle::ReturnLater() {
    co_await engine::WaitForSeconds{_duration};
    PoolObjects::Release(this, true);
}

void CrystalParticle::OnReturnToPool() {
    _return.Stop();
    _returnPending = false;
    if (_particleSystem) {
        _particleSystem->Stop();
        _particleSystem->Clear();
    }
}

} // namespace game
