#include "game/wheel/SwipeDirection.h"

#include <gtest/gtest.h>

using game::GetSwipeDirection;
using game::SwipeDirection;

namespace {
struct SectorCase {
    engine::Vec2 d;
    SwipeDirection expected;
};

// Angles from up; boundaries belong to the sector that follows them.
const SectorCase CASES[] = {
    {{0, 0}, SwipeDirection::Up}, // zero movement counts as up
    {{0, 5}, SwipeDirection::Up},
    {{1, 1}, SwipeDirection::UpRight}, // 45 degrees
    {{-1, 1}, SwipeDirection::UpLeft},
    {{7, 0}, SwipeDirection::Right}, // straight right
    {{-7, 0}, SwipeDirection::Left}, // straight left
    {{1, -1}, SwipeDirection::DownRight},
    {{-1, -1}, SwipeDirection::DownLeft},
    {{0, -3}, SwipeDirection::None},     // exactly straight down: 180 degrees
    {{0.01f, -3}, SwipeDirection::Down}, // just off straight down
    {{-0.01f, -3}, SwipeDirection::Down},
    {{0.4142136f, 1}, SwipeDirection::UpRight}, // 22.5 degrees starts UpRight
    {{0.4f, 1}, SwipeDirection::Up},
    {{2.4142136f, 1}, SwipeDirection::Right}, // 67.5 degrees starts Right
    {{-2.4f, 1}, SwipeDirection::UpLeft},
};
} // namespace

TEST(SwipeDirection, SectorsByAngleFromUp) {
    for (const SectorCase& c : CASES)
        EXPECT_EQ(GetSwipeDirection(c.d), c.expected) << "d = (" << c.d.x << ", " << c.d.y << ")";
}
