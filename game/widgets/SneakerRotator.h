#pragma once

#include "engine/assets/TypeBuilder.h"
#include "game/widgets/EndlessRotator.h"

namespace game {

// Turns the 3D reward preview about its vertical axis.
class SneakerRotator : public EndlessRotator {
public:
    static void Describe(engine::TypeBuilder<SneakerRotator>& type) {
        type.template Inherit<EndlessRotator>();
    }
    SneakerRotator() : EndlessRotator(engine::Vec3(0, 360, 0), 2) {}
};

} // namespace game
