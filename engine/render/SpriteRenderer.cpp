/*
 * Registers the sprite, its colour and both flip flags as named fields, on top of what
 * RendererComponent describes.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& b) {
    b.template Inherit<RendererComponent>()
        .Field("sprite", &SpriteRenderer::_sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

} // namespace engine
