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
// the wheel's body and limits its horizontal speed while it pushes. A plain
// object owned by the wheel: it listens to SwipeManager::TouchInfo from
// construction to destruction, and the wheel hands it every physics step.
//
// A push is the finger's travel in the frame, in pixels of the reference
// screen (so a small window and a large phone push alike) and counted per
// 1/60 s (so a slow frame, which sees more travel, does not hit the cap
// sooner), capped at MaxDistance. It is a force that acts for as long as
// the frame lasted, spread over the physics steps that follow: at 30 frames
// a second one frame's push acts over two steps, at 120 two frames share one.
class WheelMover {
public:
    // The frame the push rule counts travel per: the 60 frames a second the
    // game is made for.
    static constexpr float REFERENCE_FRAME = 1.0f / 60.0f;

    WheelMover(engine::Rigidbody2D* rigidbody2D, float maxDistance, float maxVelocityX);
    ~WheelMover();
    WheelMover(const WheelMover&) = delete;
    WheelMover& operator=(const WheelMover&) = delete;

    // Cap on the push magnitude (reference pixels of finger travel per 1/60 s).
    const float MaxDistance;

    // Swipe handler: one push per frame in which the finger moved or rested,
    // for the frame's duration (the game clock's delta time).
    void TouchInfo(SwipeAction action);
    // Before each physics step of `seconds`: the pushes not yet spent act on
    // the body for as much of the step as they have left.
    void FixedStep(float seconds);
    // While stopped, swipes are ignored and a push not yet spent is dropped.
    void Stop();
    void Start() { _isStopped = false; }

    bool IsStopped() const { return _isStopped; }
    float MaxVelocityX() const { return _maxVelocityX; }
    const engine::Vec3& CurrentDir() const { return _currentDir; }
    // Seconds of push not yet spent on physics steps.
    float PendingSeconds() const { return _pushSeconds; }

private:
    // Adds `force` acting for `seconds` to what the coming steps deliver.
    void Queue(const engine::Vec2& force, float seconds);
    void ClampVelocity(engine::Rigidbody2D& body) const;

    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    float _maxVelocityX;
    bool _isStopped = false;
    engine::Vec3 _currentDir{0, 0, 0};
    // The push still to be delivered: a force, and how long it still acts.
    engine::Vec2 _pushForce{0, 0};
    float _pushSeconds = 0;
    engine::ScopedConnection _touchInfo;
};

} // namespace game
