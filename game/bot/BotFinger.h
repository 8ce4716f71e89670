#pragma once

#include "engine/core/Math.h"

namespace game {

// The bot's steering finger. Each frame the bot asks for a horizontal finger
// travel in pixels (positive to the right, which rolls the wheel forwards;
// negative to the left, which brakes and backs it up) and the finger makes it
// with real touches through the scripted input: it comes down, slides across
// the screen as far as it can and lifts to come down again for the next
// stroke, as a thumb does. Travel below half a pixel lets the finger go.
class BotFinger {
public:
    // Travel for the next frame's sample; 0 lifts the finger.
    void Move(float pixels);
    // Lifts the finger if it is down.
    void Lift();
    bool IsDown() const { return _down; }

private:
    engine::Vec2 _position{0, 0};
    bool _down = false;
};

} // namespace game
