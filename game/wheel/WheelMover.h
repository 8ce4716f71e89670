#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/wheel/SwipeAction.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

// Turns the swipe recogniser's per-frame gesture into horizontal pushes on
// the wheel's body and limits its horizontal speed on those frames. A plain
// object owned by the wheel: it listens to SwipeManager::TouchInfo from
// construction to destruction.
class WheelMover {
public:
    WheelMover(engine::Rigidbody2D* rigidbody2D, float maxDistance, float maxVelocityX);
    ~WheelMover();
    WheelMover(const WheelMover&) = delete;
    WheelMover& operator=(const WheelMover&) = delete;

    // Cap on the push magnitude (pixels of finger travel per frame).
    const float MaxDistance;

    // Swipe handler: one push per frame in which the finger moved or rested.
    void TouchInfo(SwipeAction action);
    // While stopped, swipes are ignored.
    void Stop() { _isStopped = true; }
    void Start() { _isStopped = false; }

    bool IsStopped() const { return _isStopped; }
    float MaxVelocityX() const { return _maxVelocityX; }
    const engine::Vec3& CurrentDir() const { return _currentDir; }

private:
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    float _maxVelocityX;
    bool _isStopped = false;
    engine::Vec3 _currentDir{0, 0, 0};
    engine::ScopedConnection _touchInfo;
};

} // namespace game
