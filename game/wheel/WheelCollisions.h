#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace engine {
class CircleCollider2D;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// Sits on the wheel's collider object and sorts the wheel's trigger contacts
// by the other collider's tag: a crushable object is told the wheel reached
// it, the finish line raises FinishReached (the flow completes the level), a
// hazard raises Kill. These tags
// are the whole contract between the wheel and the level content.
class WheelCollisions : public engine::Component {
public:
    static constexpr std::string_view TagPlusObject = "PlusObject";
    static constexpr std::string_view TagFinish = "Finish";
    static constexpr std::string_view TagKiller = "Killer";
    // The tag of the wheel's own collider, which killer switches look for.
    static constexpr std::string_view TagWheel = "Wheel";

    // Raised when the wheel touches a hazard; the wheel's death handler listens.
    engine::Event<> Kill;
    // Raised when a wheel crosses the finish line; the game flow completes the level.
    static inline engine::Event<> FinishReached;

    static void Describe(engine::TypeBuilder<WheelCollisions>& type);

    // Stopped flag, driven by the wheel; trigger handling does not consult it.
    void Stop() { _isStopped = true; }
    void Play() { _isStopped = false; }
    bool IsStopped() const { return _isStopped; }

    engine::CircleCollider2D* Collider() const { return _circleCollider2D; }
    // The hazard whose collider raised Kill last, while it lives; a revive
    // puts the wheel back before it.
    engine::GameObject* LastKiller() const { return _lastKiller.Get(); }
    void SetCollider(engine::CircleCollider2D* collider) { _circleCollider2D = collider; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::CircleCollider2D* _circleCollider2D = nullptr;
    bool _isStopped = false;
    engine::Ref<engine::GameObject> _lastKiller;

    static inline engine::ResetHook _reset{[] { FinishReached.Clear(); }};
};

} // namespace game
