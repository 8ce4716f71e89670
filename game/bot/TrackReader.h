#pragma once

#include "engine/scene/Object.h"
#include "game/bot/TrackView.h"

#include <vector>

namespace engine {
class Collider2D;
}

namespace game {

class BaseChunk;
class TrafficLift;
class Wheel;
class WayBuilder;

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
    // The wheel is a pooled object of another template: one freed and another
    // made at its address must read as another wheel, not as the same one.
    engine::Ref<const Wheel> _wheel;
    std::vector<BaseChunk*> _chunks;
    std::vector<const TrafficLift*> _lights;
    std::vector<const engine::Collider2D*> _killers;
    std::vector<const engine::Collider2D*> _finishes;
    std::vector<float> _ramps;
    int _crushables = 0;
};

} // namespace game
