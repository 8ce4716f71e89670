#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace game {
class Wheel;
}

namespace play_tests {

// Plays the wheel the way a person would, through real touches: the finger
// drags right to speed up and left to brake, lifting and landing again at
// the other side of the screen when it runs out of room. It keeps a cruising
// speed, takes the ramps of spiked tramlines at full speed and waits at red
// traffic lights for a green phase long enough to cross.
class PlayBot {
public:
    explicit PlayBot(game::Wheel& wheel) : _wheel(&wheel) {}

    // Decides this frame's touch; call before each frame.
    void Act();
    // Makes the bot ignore hazards and just keep pushing forwards.
    void SetReckless(bool reckless) { _reckless = reckless; }
    // Makes the bot ignore hazards and hold this speed (0: back to normal play).
    void SetSteadySpeed(float speed) { _steady = speed; }
    // The speed the bot aimed at last.
    float TargetSpeed() const { return _target; }

private:
    float ChooseSpeed(float x, float v);
    // A push in the mover's units: reference-screen pixels per 1/60 s.
    void Push(float push);
    void Rest();

    game::Wheel* _wheel;
    bool _reckless = false;
    float _steady = 0;
    bool _pressed = false;
    engine::Vec2 _finger{0, 0};
    float _target = 0;
    // When each light last turned green (game time), by the light's x.
    std::vector<std::pair<float, float>> _greenSince;
    std::vector<std::pair<float, bool>> _lastRed;
};

} // namespace play_tests
