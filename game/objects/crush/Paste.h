#pragma once

#include "game/common/IRandomable.h"
#include "game/objects/colors/PasteConfigStorage.h"
#include "game/objects/crush/Crush.h"

#include <array>

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class BaseParticlePaste;

// The toothpaste tube: squashed by the wheel like any crushable, it takes a
// random colour each time its chunk leaves the pool and squirts a
// colour-matched paste particle, held from the pool, once its progress passes
// a threshold.
class Paste : public Crush, public IRandomable {
public:
    static constexpr std::array<PasteColors, 3> AllColors{PasteColors::Red, PasteColors::Blue,
                                                          PasteColors::Green};

    static void Describe(engine::TypeBuilder<Paste>& type);

    void RandomView() override;
    void SetAnimationPlusValue(float value) override;
    void ResetState() override;
    // A colour drawn uniformly from AllColors.
    static PasteColors RandomState();

    PasteColors CurrentColor() const { return _currentColor; }
    BaseParticlePaste* HeldParticle() const { return _baseParticlePaste; }
    bool ParticlePlayed() const { return _particlePlayed; }
    void SetParts(engine::SkinnedMeshRenderer* tube, engine::Transform* particleParent);

private:
    void ApplyConfig(PasteColors color);
    void PlayParticle();
    void ReleaseParticle();

    float _playParticleValue = 0.3f;
    engine::SkinnedMeshRenderer* _skinnedMeshRenderer = nullptr;
    engine::Transform* _particParent = nullptr;
    PasteColors _currentColor = PasteColors::Red;
    PasteConfig _pasteConfig;
    bool _particlePlayed = false;
    BaseParticlePaste* _baseParticlePaste = nullptr;
    engine::LifeRef _particleLife;
};

} // namespace game
