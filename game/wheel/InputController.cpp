/*
 * Samples the pointer on every MonoUpdate, notes where a press begins and raises the resulting
 * drag data. The press flag is static and shared, while the press point and data belong to each
 * component.
 */
#include "game/wheel/InputController.h"

#include "engine/input/Input.h"
#include "game/common/ApplicationObserver.h"

namespace game {

void InputController::Start() {
    _data = InputData{};
    _monoUpdate = engine::Connect(ApplicationObserver::MonoUpdate, [this](float dt) { OnMonoUpdate(dt); });
}

void InputController::OnDestroy() {
    _monoUpdate.Disconnect();
}

void InputController::OnMonoUpdate(float /*deltaTime*/) {
    Tick();
}

void InputController::Tick() {
    const bool pressed = engine::Input::GetMouseButton(0);
    const engine::Vec3 mouse = engine::Input::mousePosition();
    const engine::Vec2 pointer(mouse.x, mouse.y);
    if (pressed != _isClicked) {
        // Listeners still read the previous state during the event.
        IsClickedChanged.Raise(pressed);
        if (pressed)
            _pressPoint = engine::Vec3(pointer, 0);
    }
    _isClicked = pressed;
    const engine::Vec2 press(_pressPoint.x, _pressPoint.y);
    if (_isClicked) {
        // On the first pressed frame the vector is zero, which GetSwipeDirection reports as Up,
        // not None.
        _data.Direction = pointer - press;
        _data.SwipeDirection = GetSwipeDirection(_data.Direction);
    } else {
        _data.Direction = engine::Vec2(0, 0);
        _data.SwipeDirection = SwipeDirection::None;
    }
    // A press at (100, 100) dragged to (130, 140) gives 50; after release this keeps measuring
    // from the old press point.
    _data.Distance = glm::distance(press, pointer);
    Data.Raise(_data);
}

} // namespace game
