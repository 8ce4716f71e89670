#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "game/wheel/SwipeAction.h"

namespace engine {
struct Touch;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// Swipe recogniser of the game scene: once per frame (on the game's tick) it
// reads the touch list, follows the first touch and publishes what it did.
// The wheel's mover steers from TouchInfo. One lives in the game scene for the
// whole run; the events are process-wide.
class SwipeManager : public engine::Component {
public:
    // Raised every frame: whether at least one finger is down.
    static inline engine::Event<bool> IsTouch;
    // Raised every frame in which no finger is down.
    static inline engine::Event<> TouchCountZero;
    // Raised on frames in which the first touch moved or rested, except the
    // frame on which it turns into a long press. Carries a copy of the gesture.
    static inline engine::Event<SwipeAction> TouchInfo;

    // Largest per-frame movement (pixels) below which a touch can become a long press.
    float minSwipeLength = 100;
    // Seconds a touch must last before it can become a long press.
    float longPressDuration = 0.5f;

    static void Describe(engine::TypeBuilder<SwipeManager>& type);

    // The gesture of the current (or last) touch.
    const SwipeAction& CurrentAction() const { return _currentSwipeAction; }

    // One frame of recognition; run by the game's per-frame tick.
    void DetectSwipe();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMonoUpdate(float deltaTime);
    void ResetCurrentSwipeAction(const engine::Touch& touch);
    void UpdateCurrentSwipeAction(const engine::Touch& touch);

    SwipeAction _currentSwipeAction;
    engine::ScopedConnection _monoUpdate;

    static inline engine::ResetHook _reset{[] {
        IsTouch.Clear();
        TouchCountZero.Clear();
        TouchInfo.Clear();
    }};
};

} // namespace game
