#include "game/wheel/WheelMover.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/wheel/InputHelper.h"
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
    const float frame = engine::Time::deltaTime();
    if (frame > 0) {
        const float travel =
            action.Distance / InputHelper::PixelsPerReferencePixel() * (REFERENCE_FRAME / frame);
        const float push = std::min(travel, MaxDistance);
        Queue(engine::Vec2(_currentDir.x, _currentDir.y) * push, frame);
    }
    // The limit acts only while a finger is down: between swipes the wheel
    // keeps its momentum.
    ClampVelocity(*body);
}

void WheelMover::Queue(const engine::Vec2& force, float seconds) {
    // What is left of earlier frames and this frame's push make one force
    // over their time together: the momentum they give stays the same.
    const engine::Vec2 momentum = _pushForce * _pushSeconds + force * seconds;
    _pushSeconds += seconds;
    _pushForce = momentum / _pushSeconds;
}

void WheelMover::FixedStep(float seconds) {
    engine::Rigidbody2D* body = _rigidbody2D.Get();
    if (_pushSeconds <= 0 || seconds <= 0 || !body)
        return;
    const float share = std::min(seconds, _pushSeconds);
    // A force acts over the whole step; a push with less time left acts weaker.
    body->AddForce(_pushForce * (share / seconds), engine::ForceMode2D::Force);
    _pushSeconds -= share;
    if (_pushSeconds <= 1e-6f) {
        _pushSeconds = 0;
        _pushForce = engine::Vec2(0, 0);
    }
    // The steps of one slow frame keep to the limit as the frames of a fast one do.
    ClampVelocity(*body);
}

void WheelMover::Stop() {
    _isStopped = true;
    _pushForce = engine::Vec2(0, 0);
    _pushSeconds = 0;
}

void WheelMover::ClampVelocity(engine::Rigidbody2D& body) const {
    engine::Vec2 velocity = body.velocity();
    const float clamped = std::clamp(velocity.x, -_maxVelocityX, _maxVelocityX);
    if (clamped != velocity.x) {
        velocity.x = clamped;
        body.SetVelocity(velocity);
    }
}

} // namespace game
