#pragma once

#include "engine/core/Math.h"
#include "game/wheel/SwipeDirection.h"

namespace game {

// What the followed finger did: where and when the touch began, and how it
// moved during the last frame. The swipe recogniser keeps one and hands out
// copies; positions are screen pixels (y up), times the game clock in seconds.
struct SwipeAction {
    SwipeDirection Direction = SwipeDirection::None;
    // Movement since the previous sample (the previous frame).
    engine::Vec2 RawDirection{0, 0};
    engine::Vec2 StartPosition{0, 0};
    engine::Vec2 EndPosition{0, 0};
    float StartTime = 0;
    float EndTime = 0;
    float Duration = 0;
    // Set once the touch qualified as a long press; stays set until it ends.
    bool LongPress = false;
    // Length of RawDirection.
    float Distance = 0;
    float LongestDistance = 0;
    engine::Vec2 LastTouchPosition{0, 0};
};

} // namespace game
