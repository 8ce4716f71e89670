#pragma once

#include "engine/core/Math.h"

namespace game {

// The bot's steering finger. Each frame the bot asks for a push, in the
// units the wheel's mover counts (pixels of the reference screen per 1/60 s;
// positive to the right, which rolls the wheel forwards, negative to the
// left, which brakes and backs it up), and the finger makes the travel that
// gives it on this screen and at this frame rate, with real touches through
// the scripted input: it comes down, slides across the screen as far as it
// can and lifts to come down again for the next stroke, as a thumb does. A
// push below half a pixel lets the finger go.
class BotFinger {
public:
    // The push for the next frame, expected to last `frameSeconds` like this
    // one; 0 lifts the finger.
    void Move(float push, float frameSeconds);
    // Lifts the finger if it is down.
    void Lift();
    bool IsDown() const { return _down; }

private:
    engine::Vec2 _position{0, 0};
    bool _down = false;
};

} // namespace game
