/*
 * Runs the life cycle of the player's wheel: set-up, start and stop, death, revival, and the trips
 * to and from the pool. Play-state events and the collisions' Kill event drive it, and it passes
 * the result on to the mover and the collisions, which are started and stopped as a pair. Death
 * and Reset mirror each other: what Kill changes on the collider, clip and body, Reset puts back.
 * Reset leaves the wheel stopped, so StartMove has to follow before swipes count again.
 */
#include "game/wheel/Wheel.h"

#include "engine/anim/Animation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/common/GameSounds.h"
#include "game/common/PlayState.h"
#include "game/wheel/WheelCollisions.h"
#include "game/wheel/WheelMover.h"

namespace game {

Wheel::Wheel() = default;

// Defined here, where WheelMover is a complete type; the header only forward-declares it, and the
// unique_ptr could not delete it there.
Wheel::~Wheel() = default;

void Wheel::Describe(engine::TypeBuilder<Wheel>& type) {
    type.Field("_rigidbody2D", &Wheel::_rigidbody2D);
    type.Field("_circleCollider2D", &Wheel::_circleCollider2D);
    type.Field("_wheelCollisions", &Wheel::_wheelCollisions);
    type.Field("_test", &Wheel::_test);
    type.Field("_test1", &Wheel::_test1);
    type.Field("_animation", &Wheel::_animation);
    type.Field("_deadRadius", &Wheel::_deadRadius);
    type.Field("_maxDistanceSpeed", &Wheel::_maxDistanceSpeed);
    type.Field("_speedLimit", &Wheel::_speedLimit);
}

void Wheel::SetParts(engine::Rigidbody2D* body, engine::CircleCollider2D* collider,
                     WheelCollisions* collisions, engine::Transform* cameraAnchor, engine::Transform* model,
                     engine::Animation* animation) {
    _rigidbody2D = body;
    _circleCollider2D = collider;
    _wheelCollisions = collisions;
    _test = cameraAnchor;
    _test1 = model;
    _animation = animation;
}

void Wheel::Awake() {
    // Kept before any death can shrink or grow the collider, since Reset restores this value.
    _startRadius = _circleCollider2D ? _circleCollider2D->radius() : 0.0f;
    // The mover copies both limits, so changing the fields after this point does not reach it.
    _wheelMover = std::make_unique<WheelMover>(_rigidbody2D, _maxDistanceSpeed, _speedLimit);
    _gameStarted = engine::Connect(PlayState::GameStarted, [this] { GameStarted(); });
    _gameStopped = engine::Connect(PlayState::GameStopped, [this] { GameStopped(); });
    Stop();
    SubscribeKill();
}

void Wheel::FixedUpdate() {
    if (_wheelMover)
        _wheelMover->FixedStep(engine::Time::fixedDeltaTime());
}

void Wheel::SubscribeKill() {
    if (_wheelCollisions)
        _kills.push_back(engine::Connect(_wheelCollisions->Kill, [this] { Kill(); }));
}

void Wheel::UnsubscribeKill() {
    // Awake leaves one subscription, a get makes two and a return goes back to one. With two
    // alive, a single hazard contact calls Kill() twice, and the _isDead test ends the second
    // call.
    if (!_kills.empty())
        _kills.pop_back();
}

void Wheel::OnDestroy() {
    _gameStarted.Disconnect();
    _gameStopped.Disconnect();
    // Every Kill subscription goes with the wheel, however many gets it saw.
    _kills.clear();
    _wheelMover.reset();
}

engine::Transform* Wheel::GetFollowCamera() const {
    return _rigidbody2D ? &_rigidbody2D->GetTransform() : nullptr;
}

void Wheel::Stop() {
    if (_wheelMover)
        _wheelMover->Stop();
    if (_wheelCollisions)
        _wheelCollisions->Stop();
}

void Wheel::StartMove() {
    if (_wheelMover)
        _wheelMover->Start();
    if (_wheelCollisions)
        _wheelCollisions->Play();
}

void Wheel::GameStarted() {
    if (!_inPool)
        StartMove();
}

void Wheel::GameStopped() {
    Stop();
}

void Wheel::RealignModel() {
    if (!_test1)
        return;
    // Zeroing the world rotation first makes the local z angle show the turn that cancels the
    // parents' rotation. If it reads 30, the model ends with local angles (-30, 0, 0).
    _test1->SetEulerAngles(engine::Vec3(0, 0, 0));
    const float a = _test1->localEulerAngles().z;
    _test1->SetLocalEulerAngles(engine::Vec3(-a, 0, 0));
}

void Wheel::Kill() {
    if (_isDead)
        return;
    // Set before anything else, so a repeated call cannot replay the sound or raise Died again.
    _isDead = true;
    GameSounds::Play(GameSound::Death);
    engine::Haptics::Play(engine::Haptic::Strong);
    RealignModel();
    if (_circleCollider2D)
        _circleCollider2D->SetRadius(_deadRadius);
    if (_animation) {
        _animation->SetSpeed(WheelDead, 1.5f);
        _animation->Play(WheelDead);
        _deathPose = true;
    }
    // WheelModel reads this flag too and holds the tyre still while it is set.
    if (_rigidbody2D)
        _rigidbody2D->SetFreezeRotation(true);
    Stop();
    // Raised last, so listeners meet a wheel that is already stopped and posed, and one that
    // revives it at once is not undone by the steps above.
    Died.Raise(*this);
}

void Wheel::Reset() {
    _isDead = false;
    RealignModel();
    if (_circleCollider2D)
        _circleCollider2D->SetRadius(_startRadius);
    if (_animation) {
        _animation->SetSpeed(WheelDead, -1.0f);
        // Played backwards the clip starts from its last pose; a wheel that
        // never died must not flash the death pose before running it back.
        if (_deathPose)
            _animation->Play(WheelDead);
        _deathPose = false;
    }
    if (_rigidbody2D) {
        _rigidbody2D->SetFreezeRotation(false);
        // A wheel put back at the start must wait there at rest, not carry on
        // with the speed it had when the last attempt ended.
        _rigidbody2D->SetVelocity(engine::Vec2(0, 0));
        _rigidbody2D->SetAngularVelocity(0);
    }
}

void Wheel::Revive(const engine::Vec3& worldPosition) {
    GetTransform().SetPosition(worldPosition);
    GetTransform().SetRotation(engine::math::Euler(0, 90, 0));
    Reset();
    StartMove();
}

void Wheel::OnGetInPool() {
    SubscribeKill();
    if (_wheelCollisions)
        _wheelCollisions->GetTransform().SetLocalPosition(engine::Vec3(0, 0, 0));
    _inPool = false;
    // The world's sounds are heard from the wheel on the road.
    GameSounds::SetListener(GetGameObject());
    OnStage.Raise(_test);
    Stop();
}

// Stopping drops any push not yet spent, and Reset makes sure the next get receives a living wheel
// with its starting radius.
void Wheel::OnReturnToPool() {
    _inPool = true;
    GameSounds::ForgetListener(GetGameObject());
    Stop();
    UnsubscribeKill();
    Reset();
}

} // namespace game
