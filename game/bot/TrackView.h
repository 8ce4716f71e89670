#pragma once

#include "engine/scene/Object.h"

#include <vector>

namespace engine {
class Collider2D;
}

namespace game {

class BaseChunk;
class Crush;
class KillerEnabler;
class TrafficLift;
class Wheel;
class WayBuilder;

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

// Reads the TrackView of the level laid by the scene's way builder every
// frame. What lies on the track is gathered once per laid level (the chunks,
// their lights, hazard boxes, switches, objects and finish line) and only
// its state is read on each frame after that.
class TrackReader {
public:
    // The view of this frame; `valid` is false when there is no level or no wheel on it.
    TrackView Read();

private:
    // Gathers the level's parts again when the way holds other chunks or another wheel.
    void Gather(WayBuilder& way);

    engine::Ref<WayBuilder> _way;
    const Wheel* _wheel = nullptr;
    std::vector<BaseChunk*> _chunks;
    std::vector<const TrafficLift*> _lights;
    std::vector<const engine::Collider2D*> _killers;
    std::vector<const engine::Collider2D*> _finishes;
    std::vector<float> _ramps;
    int _crushables = 0;
};

} // namespace game
