#include "game/wheel/SwipeDirection.h"

#include <cmath>

namespace game {

SwipeDirection GetSwipeDirection(const engine::Vec2& direction) {
    // Exactly straight down is its own case: computing the angle through
    // trigonometry could land a hair below 180 and report `Down` instead.
    if (direction.x == 0.0f && direction.y < 0.0f)
        return SwipeDirection::None;
    // A zero vector gives atan2(0, 0) = 0, which is the "counts as up" rule.
    const double angle =
        std::atan2(std::fabs(static_cast<double>(direction.x)), static_cast<double>(direction.y)) *
        (180.0 / 3.14159265358979323846);
    const bool right = direction.x > 0.0f;
    if (angle < 22.5)
        return SwipeDirection::Up;
    if (angle < 67.5)
        return right ? SwipeDirection::UpRight : SwipeDirection::UpLeft;
    if (angle < 112.5)
        return right ? SwipeDirection::Right : SwipeDirection::Left;
    if (angle < 157.5)
        return right ? SwipeDirection::DownRight : SwipeDirection::DownLeft;
    return SwipeDirection::Down;
}

} // namespace game
