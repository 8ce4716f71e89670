#pragma once

#include "engine/assets/TypeBuilder.h"
#include "game/widgets/EndlessRotator.h"

namespace game {

// Turns the 3D box preview about its vertical axis, the other way round.
class BoxRotator : public EndlessRotator {
public:
    static void Describe(engine::TypeBuilder<BoxRotator>& type) { type.template Inherit<EndlessRotator>(); }
    BoxRotator() : EndlessRotator(engine::Vec3(0, -360, 0), 2) {}
};

} // namespace game
