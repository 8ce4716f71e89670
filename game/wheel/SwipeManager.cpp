/*
 * Turns the first touch into a SwipeAction, sampled on each MonoUpdate. A touch that begins resets
 * the record, later frames refresh it and raise TouchInfo, and a touch that lasts long enough
 * without a fast movement is marked as a long press. Directions and distances describe the step
 * since the previous frame, not the whole drag.
 */
#include "game/wheel/SwipeManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "game/common/ApplicationObserver.h"
#include "game/wheel/InputHelper.h"

namespace game {

void SwipeManager::Describe(engine::TypeBuilder<SwipeManager>& type) {
    type.Field("minSwipeLength", &SwipeManager::minSwipeLength);
    type.Field("longPressDuration", &SwipeManager::longPressDuration);
}

void SwipeManager::Awake() {
    _monoUpdate = engine::Connect(ApplicationObserver::MonoUpdate, [this](float dt) { OnMonoUpdate(dt); });
}

void SwipeManager::OnDestroy() {
    _monoUpdate.Disconnect();
}

void SwipeManager::OnMonoUpdate(float /*deltaTime*/) {
    DetectSwipe();
}

void SwipeManager::DetectSwipe() {
    const std::vector<engine::Touch>& touches = InputHelper::GetTouches();
    IsTouch.Raise(!touches.empty());
    if (touches.empty()) {
        TouchCountZero.Raise();
        return;
    }
    // Only the first finger steers; the others are ignored.
    const engine::Touch& touch = touches.front();
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        // The first frame only sets the starting point; TouchInfo follows from the next moved or
        // resting frame.
        ResetCurrentSwipeAction(touch);
        break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
        UpdateCurrentSwipeAction(touch);
        // LongestDistance is the largest single step, not the path length: with the defaults, a
        // finger moving 20 pixels per frame still becomes a long press after 0.5 s.
        if (!_currentSwipeAction.LongPress && _currentSwipeAction.Duration > longPressDuration &&
            _currentSwipeAction.LongestDistance < minSwipeLength) {
            // The frame a touch turns into a long press is swallowed.
            _currentSwipeAction.Direction = SwipeDirection::None;
            // With the flag set this branch is not entered again, so later frames of the same
            // touch raise TouchInfo as before, with their real direction.
            _currentSwipeAction.LongPress = true;
            return;
        }
        TouchInfo.Raise(_currentSwipeAction);
        break;
    // Other phases raise no TouchInfo and leave the record alone, so CurrentAction still shows the
    // finished gesture.
    default:
        break;
    }
}

void SwipeManager::ResetCurrentSwipeAction(const engine::Touch& touch) {
    // Direction and RawDirection stay: the next refresh overwrites them before any event.
    SwipeAction& a = _currentSwipeAction;
    a.Duration = 0;
    a.Distance = 0;
    a.LongestDistance = 0;
    a.LongPress = false;
    a.StartPosition = touch.position;
    a.StartTime = engine::Time::time();
    a.EndTime = a.StartTime;
    a.EndPosition = a.StartPosition;
    a.LastTouchPosition = touch.position;
}

void SwipeManager::UpdateCurrentSwipeAction(const engine::Touch& touch) {
    SwipeAction& a = _currentSwipeAction;
    a.EndPosition = touch.position;
    a.EndTime = engine::Time::time();
    a.Duration = a.EndTime - a.StartTime;
    // Must be worked out before LastTouchPosition moves on below, or each step would come out as
    // zero.
    a.RawDirection = a.EndPosition - a.LastTouchPosition;
    a.Direction = GetSwipeDirection(a.RawDirection);
    a.Distance = glm::distance(a.LastTouchPosition, a.EndPosition);
    a.LastTouchPosition = touch.position;
    if (a.Distance > a.LongestDistance)
        a.LongestDistance = a.Distance;
}

} // namespace game
