#pragma once

#include "engine/tween/Sequence.h"
#include "game/shop/KeyIndicator.h"

#include <memory>

namespace engine {
template <typename T> class TypeBuilder;
class Sprite;
} // namespace engine

namespace game {

// A key icon that swaps pictures: animated, it shrinks away, changes picture
// and grows back.
class SmallKeyIndicator : public KeyIndicator {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<SmallKeyIndicator>& type);
    void OnDestroy() override;

    // Scene data.
    float _duration = 0.05f;
    std::shared_ptr<const engine::Sprite> _disableSprite;
    std::shared_ptr<const engine::Sprite> _enableSprite;

protected:
    void DisableState() override { Swap(_disableSprite); }
    void EnableState() override { Swap(_enableSprite); }

private:
    void Swap(const std::shared_ptr<const engine::Sprite>& sprite);

    engine::Sequence _shake;
};

} // namespace game
