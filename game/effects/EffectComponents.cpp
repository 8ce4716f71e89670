/*
 * Binds the effect component classes to the names the component registry knows them by, all in one
 * function. Each name is typed out separately from the class in the angle brackets, so renaming a
 * class leaves its registered name as it was.
 */
#include "game/effects/EffectComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/effects/BaseEffect.h"
#include "game/effects/BaseParticlePaste.h"
#include "game/effects/CrystalParticle.h"
#include "game/effects/EffectClasses.h"
#include "game/effects/Effector.h"

namespace game {

// Nothing here finds classes by itself: a new effect class needs a line of its own in this list,
// and its header among the includes above, since the template needs the type.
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
    ComponentRegistry::Register<Effector>("Effector");
}

} // namespace game
