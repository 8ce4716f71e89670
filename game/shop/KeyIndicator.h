#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/shop/KeyState.h"

namespace engine {
template <typename T> class TypeBuilder;
class Image;
} // namespace engine

namespace game {

// One key icon of a key row: lit while its key is held. Subclasses choose
// how the two looks are drawn; a state change animates when IsAnimated is set.
class KeyIndicator : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<KeyIndicator>& type);
    // Raised with the state after every write of KeyState.
    engine::Event<KeyState> KeyStateChanged;
    // Whether state changes animate.
    bool IsAnimated = false;

    KeyState GetKeyState() const { return _keyState; }
    // Stores the state, applies its look (no equality test), then raises KeyStateChanged.
    void SetKeyState(KeyState state);
    // Writes the state only when it differs from the current one.
    void SetState(KeyState state);
    // Applies the current state's look again.
    void StateChanged();

    // The icon (scene data).
    engine::Image* _image = nullptr;

protected:
    virtual void DisableState() = 0;
    virtual void EnableState() = 0;

private:
    KeyState _keyState = KeyState::Enable;
};

} // namespace game
