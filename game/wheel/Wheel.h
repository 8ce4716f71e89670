#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/pool/IGetInPool.h"
#include "game/pool/IPoolable.h"
#include "game/pool/IReturnToPool.h"

#include <memory>
#include <vector>

namespace engine {
class Animation;
class CircleCollider2D;
class Rigidbody2D;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

class WheelCollisions;
class WheelMover;

// The player's wheel: a pooled object whose 2D body rolls along the track.
// It owns the mover that turns swipes into pushes, listens to the play state
// to start and stop, dies on a hazard (death pose, then Died: the flow
// offers a revive or loses the level) and is revived by Reset when a level
// is laid or restarted. The pool owns the object; the
// way builder borrows it for one level.
class Wheel : public engine::Component, public IPoolable, public IGetInPool, public IReturnToPool {
public:
    // Name of the death clip of the wheel's animation player.
    static constexpr const char* WheelDead = "WheelDead";

    // Raised when a wheel dies, with the wheel; the game flow offers a revive or loses the level.
    static inline engine::Event<Wheel&> Died;
    // Raised when a wheel is taken from the pool, with its camera anchor (may
    // be null); the main camera follows it.
    static inline engine::Event<engine::Transform*> OnStage;

    Wheel();
    ~Wheel() override;

    static void Describe(engine::TypeBuilder<Wheel>& type);

    // The transform the camera and the progress bar follow: that of the body.
    engine::Transform* GetFollowCamera() const;

    // Swipes and collision handling stop.
    void Stop();
    // Swipes and collision handling run.
    void StartMove();
    // Death: pose, collider, clip, frozen body, then Died. Once only until Reset.
    void Kill();
    // Undoes death; the wheel stands at rest wherever it was placed.
    void Reset();
    // Brings a dead wheel back to life at `worldPosition`, upright and at
    // rest, and lets it move again: play goes on from there.
    void Revive(const engine::Vec3& worldPosition);
    // Game-flow handlers.
    void GameStarted();
    void GameStopped();

    void OnGetInPool() override;
    void OnReturnToPool() override;

    bool IsDead() const { return _isDead; }
    bool InPool() const { return _inPool; }
    float StartRadius() const { return _startRadius; }
    WheelMover* Mover() const { return _wheelMover.get(); }
    engine::Rigidbody2D* Body() const { return _rigidbody2D; }
    engine::CircleCollider2D* Collider() const { return _circleCollider2D; }
    WheelCollisions* Collisions() const { return _wheelCollisions; }
    int KillSubscriptions() const { return static_cast<int>(_kills.size()); }

    // Wiring for wheels assembled in code rather than from the template.
    void SetParts(engine::Rigidbody2D* body, engine::CircleCollider2D* collider, WheelCollisions* collisions,
                  engine::Transform* cameraAnchor, engine::Transform* model, engine::Animation* animation);

protected:
    void Awake() override;
    // Hands the mover each physics step, for the pushes it has not spent yet.
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // Puts the model upright, keeping its turn as a turn about its own x axis.
    void RealignModel();
    void SubscribeKill();
    void UnsubscribeKill();

    engine::Rigidbody2D* _rigidbody2D = nullptr;
    engine::CircleCollider2D* _circleCollider2D = nullptr;
    WheelCollisions* _wheelCollisions = nullptr;
    engine::Transform* _test = nullptr;
    engine::Transform* _test1 = nullptr;
    engine::Animation* _animation = nullptr;
    float _deadRadius = 0.48f;
    float _maxDistanceSpeed = 40;
    float _speedLimit = 50;
    float _startRadius = 0;
    bool _inPool = false;
    bool _isDead = false;
    // The death clip has been played forwards and not yet run back.
    bool _deathPose = false;
    std::unique_ptr<WheelMover> _wheelMover;
    engine::ScopedConnection _gameStarted;
    engine::ScopedConnection _gameStopped;
    // Kill subscriptions on the collisions, most recent last (one more after each get than each return).
    std::vector<engine::ScopedConnection> _kills;

    static inline engine::ResetHook _reset{[] {
        Died.Clear();
        OnStage.Clear();
    }};
};

} // namespace game
