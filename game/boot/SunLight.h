#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// The sun of the game scene as scene data: while enabled, the light that
// every toon material bands against shines along this object's forward axis
// with `_color`. One sits in the game scene; turning the object turns the sun.
class SunLight : public engine::Component {
public:
    // Colour and strength of the sunlight on lit sides.
    engine::Color _color{1, 1, 1, 1};

    static void Describe(engine::TypeBuilder<SunLight>& type);

protected:
    void OnEnable() override;
};

} // namespace game
