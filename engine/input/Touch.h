#pragma once

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"

namespace engine {

// Where a touch is in its life, as seen by one frame's sample.
enum class TouchPhase {
    Began,      // the finger came down since the previous frame
    Moved,      // it moved since the previous frame
    Stationary, // it is down and did not move
    Ended,      // it was lifted; the touch is gone from the next frame on
    Canceled,   // the system took it away (or a real finger replaced the mouse's)
};

// One finger on the screen in one frame. Positions are screen pixels with the
// origin at the bottom-left corner and y growing upwards.
struct Touch {
    // Small id of the finger, stable while it stays down: the lowest number
    // not used by another finger when it came down.
    int fingerId = -1;
    Vec2 position{0, 0};
    // Movement since the previous frame's sample.
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Canceled;
};

} // namespace engine

// Names of the phases for logs and reports.
template <> struct engine::EnumTable<engine::TouchPhase> {
    static constexpr engine::EnumEntry<engine::TouchPhase> entries[] = {
        {engine::TouchPhase::Began, "Began"},           {engine::TouchPhase::Moved, "Moved"},
        {engine::TouchPhase::Stationary, "Stationary"}, {engine::TouchPhase::Ended, "Ended"},
        {engine::TouchPhase::Canceled, "Canceled"},
    };
};
