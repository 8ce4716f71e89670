#include "game/wheel/WheelMover.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/wheel/SwipeManager.h"

#include <algorithm>

namespace game {

WheelMover::WheelMover(engine::Rigidbody2D* rigidbody2D, float maxDistance, float maxVelocityX)
    : MaxDistance(maxDistance), _rigidbody2D(rigidbody2D), _maxVelocityX(maxVelocityX) {
    _touchInfo = engine::Connect(SwipeManager::TouchInfo, [this](SwipeAction action) { TouchInfo(action); });
}

WheelMover::~WheelMover() = default;

void WheelMover::TouchInfo(SwipeAction action) {
    if (_isStopped)
        return;
    switch (action.Direction) {
    case SwipeDirection::UpRight:
    case SwipeDirection::Right:
    case SwipeDirection::DownRight:
        _currentDir = engine::Vec3(1, 0, 0);
        break;
    case SwipeDirection::DownLeft:
    case SwipeDirection::Left:
    case SwipeDirection::UpLeft:
        _currentDir = engine::Vec3(-1, 0, 0);
        break;
    default:
        _currentDir = engine::Vec3(0, 0, 0);
        break;
    }
    engine::Rigidbody2D* body = _rigidbody2D.Get();
    if (!body)
        return;
    const float push = std::min(action.Distance, MaxDistance);
    // A continuous force over the next physics step; several frames before one
    // step add up.
    body->AddForce(engine::Vec2(_currentDir.x, _currentDir.y) * push, engine::ForceMode2D::Force);
    // The limit acts only here: between swipes the wheel keeps its momentum.
    engine::Vec2 velocity = body->velocity();
    const float clamped = std::clamp(velocity.x, -_maxVelocityX, _maxVelocityX);
    if (clamped != velocity.x) {
        velocity.x = clamped;
        body->SetVelocity(velocity);
    }
}

} // namespace game
