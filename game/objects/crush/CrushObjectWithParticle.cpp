/*
 * Plays a particle system on top of the usual break, and empties it again on reset.
 */
#include "game/objects/crush/CrushObjectWithParticle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

void CrushObjectWithParticle::Describe(engine::TypeBuilder<CrushObjectWithParticle>& type) {
    type.Inherit<CrushRubik>();
    type.Field("_particleSystem", &CrushObjectWithParticle::_particleSystem);
}

void CrushObjectWithParticle::CrushObject() {
    CrushRubik::CrushObject();
    if (_particleSystem)
        _particleSystem->Play();
}

void CrushObjectWithParticle::ResetState() {
    CrushRubik::ResetState();
    // Particles already in flight are cleared too, so a reused object does not show the remains of
    // its last break.
    if (_particleSystem) {
        _particleSystem->Clear();
        _particleSystem->Stop();
    }
}

} // namespace game
