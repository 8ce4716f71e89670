/*
 * Describes the sprite field in addition to the fields inherited from RendererComponent.
 */
#include "engine/render/ParticleSystemRenderer.h"

namespace engine {

void ParticleSystemRenderer::Describe(TypeBuilder<ParticleSystemRenderer>& b) {
    b.template Inherit<RendererComponent>().Field("sprite", &ParticleSystemRenderer::_sprite);
}

} // namespace engine
