#pragma once

#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The operations that a control's click list can name in scene data, as
// "Class.Operation" (for example "GamePage.OnStartGameClicked"). A click list
// pairs each name with the object whose component of that class receives the
// call. Registration describes code, so it outlives resets.
class ClickActions {
public:
    using Action = std::function<void(engine::GameObject&)>;

    // Registers an operation of component class T under "Class.Operation".
    template <typename T, void (T::*Method)()> static void Register(std::string name) {
        Add(std::move(name), [](engine::GameObject& object) {
            if (T* target = object.GetComponent<T>())
                (target->*Method)();
        });
    }
    static void Add(std::string name, Action action);
    // True when an operation of that name is registered.
    static bool Has(std::string_view name);
    // Calls the named operation on the object; an unknown name or a missing
    // object is logged as a fault of the button named `button` and does nothing.
    static void Invoke(std::string_view name, engine::GameObject* object, std::string_view button);
};

} // namespace game
