#pragma once

#include "engine/scene/Component.h"
#include "game/level/RotatePosition.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// The exit marker of a chunk, on one of its children: its world position is
// where the next chunk's origin is placed when a run is laid.
class NextPosition : public engine::Component {
public:
    // Authoring data: the directions the chunk is entered from and left towards.
    RotatePosition In;
    RotatePosition Out;

    // The marker's own transform (cached on first use).
    engine::Transform& chashedTransform();

    // Authoring aid: turns the marker to a quarter-turn direction. The angle
    // snaps to the nearest multiple of 90 degrees (45 snaps down), and the
    // marker turns by minus (snapped + 90 * direction) degrees about the world
    // up axis around its chunk's position.
    void Rotate(game::Rotate rotate, float angle);
    // The snapping rule of Rotate: the nearest multiple of 90, keeping the sign.
    static float SnapAngle(float angle);

    static void Describe(engine::TypeBuilder<NextPosition>& type);

private:
    engine::Transform* _chashedTransform = nullptr;
};

} // namespace game
