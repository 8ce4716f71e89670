#pragma once

#include <vector>

namespace game {

class TrafficLift;
class Wheel;

// A stretch of the track the wheel must not touch while it is dangerous.
struct Hazard {
    float xMin = 0;
    float xMax = 0;
    // The light that makes it dangerous on red, or null for a hazard that
    // is dangerous whenever it is armed.
    const TrafficLift* light = nullptr;
    // Dangerous at this moment.
    bool dangerous = false;
};

// What the bot sees of the level this frame, as a player would read it off
// the screen: where the wheel is and how fast it rolls, where the finish
// line is, which hazards lie along the track and which of them are armed,
// and how many objects lie on the track to be crushed.
struct TrackView {
    bool valid = false;
    const Wheel* wheel = nullptr;
    float wheelX = 0;
    float wheelSpeed = 0;
    float wheelRadius = 0.5f;
    float finishX = 0;
    std::vector<Hazard> hazards; // ordered by xMin
    // Where the switches that arm a jump's spikes stand: the ramp behind
    // each must be taken at full speed to fly over the spikes.
    std::vector<float> ramps; // ordered
    int crushables = 0;
};

} // namespace game
