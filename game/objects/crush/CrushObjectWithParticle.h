#pragma once

#include "game/objects/crush/CrushRubik.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// A breaking crushable that also bursts into particles when it breaks.
class CrushObjectWithParticle : public CrushRubik {
public:
    static void Describe(engine::TypeBuilder<CrushObjectWithParticle>& type);

    void CrushObject() override;
    void ResetState() override;

    void SetParticleSystem(engine::ParticleSystem* particles) { _particleSystem = particles; }

private:
    engine::ParticleSystem* _particleSystem = nullptr;
};

} // namespace game
