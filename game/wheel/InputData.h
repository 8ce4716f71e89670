#pragma once

#include "engine/core/Math.h"
#include "game/wheel/SwipeDirection.h"

namespace game {

// One frame of a press-and-drag gesture of the primary pointer, as the input
// controller publishes it: the drag vector from the press point, its sector,
// and the pointer's distance from the press point.
struct InputData {
    // Pointer position minus press point while pressed, otherwise (0, 0).
    engine::Vec2 Direction{0, 0};
    // Sector of Direction while pressed, otherwise None.
    game::SwipeDirection SwipeDirection = game::SwipeDirection::None;
    // Distance from the press point, measured on every frame.
    float Distance = 0;
};

} // namespace game
