#pragma once

#include "engine/assets/TypeName.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <typeinfo>

namespace game {

// Generic single-instance accessor for a scene component T: the first caller
// finds the live T of the loaded scenes (or makes one on a new object), and
// every later caller gets the same one. The cached reference reads as empty
// once that component is destroyed, so a later lookup finds or makes a new one
// instead of handing out a freed object.
template <typename T> class Singleton : public engine::Component {
public:
    // The single T, found or created on first use.
    static T* Instance() {
        (void)&_reset; // keeps the reset registered for every T that is used
        if (T* cached = _instance.Get())
            return cached;
        const auto found = engine::World::FindObjectsOfType<T>();
        if (!found.empty()) {
            _instance = found.front();
            if (found.size() > 1)
                engine::Log::Error("There is more than one " + engine::TypeName(typeid(T)) +
                                   " in the scene.");
        }
        if (!_instance) {
            engine::GameObject* holder = engine::GameObject::Create(engine::TypeName(typeid(T)));
            _instance = holder->AddComponent<T>();
        }
        return _instance.Get();
    }

private:
    static inline engine::Ref<T> _instance;
    static inline engine::ResetHook _reset{[] { _instance = engine::Ref<T>(); }};
};

} // namespace game
