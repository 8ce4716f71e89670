#pragma once

#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

// Draws a sprite in the 3D view on its object's x-y plane, one world unit per
// `pixelsPerUnit` pixels of the sprite, tinted by `color` and blended over
// what is behind it (lamps of the traffic lights, flat decals).
class SpriteRenderer : public RendererComponent {
public:
    SpriteRenderer() : RendererComponent(Kind::Sprite) {}

    const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }

    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    static void Describe(TypeBuilder<SpriteRenderer>& b);

private:
    std::shared_ptr<const Sprite> _sprite;
};

} // namespace engine
