/*
 * Keeps one icon's state and turns it into a look through the two virtual methods that subclasses
 * supply.
 */
#include "game/shop/KeyIndicator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace game {

void KeyIndicator::SetKeyState(KeyState state) {
    _keyState = state;
    if (state == KeyState::Enable)
        EnableState();
    else
        DisableState();
    KeyStateChanged.Raise(state);
}

void KeyIndicator::SetState(KeyState state) {
    // The state starts as Enable, so a first SetState(Enable) neither draws nor raises the event.
    if (state != _keyState)
        SetKeyState(state);
}

void KeyIndicator::StateChanged() {
    if (_keyState == KeyState::Enable)
        EnableState();
    else
        DisableState();
}

void KeyIndicator::Describe(engine::TypeBuilder<KeyIndicator>& type) {
    type.Field("_image", &KeyIndicator::_image).Field("IsAnimated", &KeyIndicator::IsAnimated);
}

} // namespace game
