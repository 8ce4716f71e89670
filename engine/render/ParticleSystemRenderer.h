#pragma once

#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

// How the ParticleSystem on the same object is drawn: every particle is a
// camera-facing quad of its size and colour showing `sprite` (a soft round
// dot when none is set), and the system's particles are drawn in one batch.
// A particle system without this component is drawn with the defaults;
// disabling the component hides its particles.
class ParticleSystemRenderer : public RendererComponent {
public:
    ParticleSystemRenderer() : RendererComponent(Kind::Particles) {}

    const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }

    static void Describe(TypeBuilder<ParticleSystemRenderer>& b);

private:
    std::shared_ptr<const Sprite> _sprite;
};

} // namespace engine
