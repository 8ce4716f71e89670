#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace game {

// Eight-way direction of a finger movement, named by the screen direction it
// points to (y grows towards the top of the screen). `None` is what a long
// press and a movement straight down report.
enum class SwipeDirection : std::int32_t {
    None = 0,
    Up = 1,
    UpRight = 2,
    Right = 3,
    DownRight = 4,
    Down = 5,
    DownLeft = 6,
    Left = 7,
    UpLeft = 8,
};

// The direction sector of a screen-space vector by its unsigned angle from up:
// 45-degree sectors centred on the eight directions, a zero vector counting as
// straight up and a vector exactly straight down giving `None`.
SwipeDirection GetSwipeDirection(const engine::Vec2& direction);

} // namespace game
