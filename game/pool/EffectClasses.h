#pragma once

#include "engine/assets/TypeBuilder.h"
#include "game/pool/BaseEffect.h"

namespace game {

// The concrete effects. None adds behaviour: each class is the pool key of
// its own template, since the pool keeps type-keyed objects by exact class.

// A concrete effect class: BaseEffect with its template fields.
template <typename Self> class EffectOf : public BaseEffect {
public:
    static void Describe(engine::TypeBuilder<Self>& type) { type.template Inherit<BaseEffect>(); }
};

// Bursts of a toy ball, one per ball colour.
class BallToyParticleRed : public EffectOf<BallToyParticleRed> {};
class BallToyParticleGreen : public EffectOf<BallToyParticleGreen> {};
class BallToyParticleBlue : public EffectOf<BallToyParticleBlue> {};
class BallToyParticleOrange : public EffectOf<BallToyParticleOrange> {};
class BallToyParticleYellow : public EffectOf<BallToyParticleYellow> {};

// Effects with templates that the level flow does not request yet.
class BallToyParticleEffect : public EffectOf<BallToyParticleEffect> {};
class BoomParticle : public EffectOf<BoomParticle> {};
class GemPickupParticle : public EffectOf<GemPickupParticle> {};
class KeyPickupParticle : public EffectOf<KeyPickupParticle> {};

} // namespace game
