#pragma once

#include "engine/assets/TypeBuilder.h"
#include "game/widgets/EndlessRotator.h"

namespace game {

// A glow behind a reward that turns slowly about the view axis.
class LightBackRotation : public EndlessRotator {
public:
    static void Describe(engine::TypeBuilder<LightBackRotation>& type) {
        type.template Inherit<EndlessRotator>();
    }
    LightBackRotation() : EndlessRotator(engine::Vec3(0, 0, 360), 5) {}
};

} // namespace game
