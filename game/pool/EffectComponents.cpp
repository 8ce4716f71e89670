/*
 * Enters each pooled effect class in the component registry under a text name spelled like the
 * class. The subclasses add no behaviour, yet each has its own entry, because the pool tells
 * templates apart by exact class.
 */
#include "game/pool/EffectComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/pool/BaseEffect.h"
#include "game/pool/BaseParticlePaste.h"
#include "game/pool/CrystalParticle.h"
#include "game/pool/EffectClasses.h"

namespace game {

// A new effect or paste class needs its own line here before a template can name it; the entry of
// its base class does not stand in for it.
void RegisterEffectComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BaseEffect>("BaseEffect");
    ComponentRegistry::Register<BallToyParticleRed>("BallToyParticleRed");
    ComponentRegistry::Register<BallToyParticleGreen>("BallToyParticleGreen");
    ComponentRegistry::Register<BallToyParticleBlue>("BallToyParticleBlue");
    ComponentRegistry::Register<BallToyParticleOrange>("BallToyParticleOrange");
    ComponentRegistry::Register<BallToyParticleYellow>("BallToyParticleYellow");
    ComponentRegistry::Register<BallToyParticleEffect>("BallToyParticleEffect");
    ComponentRegistry::Register<BoomParticle>("BoomParticle");
    ComponentRegistry::Register<GemPickupParticle>("GemPickupParticle");
    ComponentRegistry::Register<KeyPickupParticle>("KeyPickupParticle");
    ComponentRegistry::Register<BaseParticlePaste>("BaseParticlePaste");
    ComponentRegistry::Register<PasteParticleRed>("PasteParticleRed");
    ComponentRegistry::Register<PasteParticleBlue>("PasteParticleBlue");
    ComponentRegistry::Register<PasteParticleGreen>("PasteParticleGreen");
    ComponentRegistry::Register<CrystalParticle>("CrystalParticle");
}

} // namespace game
