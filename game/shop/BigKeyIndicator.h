#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/shop/KeyIndicator.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// A key icon that tints: lit and unlit are two colours of the same picture.
class BigKeyIndicator : public KeyIndicator {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<BigKeyIndicator>& type);
    void OnDestroy() override;

    // Scene data.
    float _duration = 0.5f;
    engine::Color _disableColor{0.35f, 0.35f, 0.4f, 1};
    engine::Color _enableColor{1, 1, 1, 1};

protected:
    void DisableState() override { Tint(_disableColor); }
    void EnableState() override { Tint(_enableColor); }

private:
    void Tint(const engine::Color& color);

    engine::Tween _tint;
};

} // namespace game
