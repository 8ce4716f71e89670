#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reset.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Material;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// A full-screen colour flash (boost, victory, defeat). The latest instance
// made is the process-wide one that the static operations use.
class Effector : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Effector>& type);

    static void ShowBoostEffect(std::function<void()> onComplete = {});
    static void ShowFinishEffect(std::function<void()> onComplete = {});
    static void ShowDefeatEffect(std::function<void()> onComplete = {});
    // Shows the flash object for the set duration, then hides it and calls
    // onComplete; a new flash replaces a running one, whose callback is dropped.
    void ShowEffect(std::function<void()> onComplete);
    // Sets the material's colour; without a material logs "_material not set".
    void SetMaterialColor(const engine::Color& color);

    static Effector* Instance() { return _instance.Get(); }

    void SetParts(engine::GameObject* effect, std::shared_ptr<engine::Material> material, float duration);
    void SetColors(const engine::Color& boost, const engine::Color& victory, const engine::Color& defeat);

protected:
    void Awake() override;

private:
    engine::Routine Flash(std::function<void()> onComplete);

    engine::Color _boostEffectColor{1, 1, 1, 0.5f};
    engine::Color _victoryEffectColor{1, 1, 1, 0.5f};
    engine::Color _defeatEfectColor{1, 0, 0, 0.5f};
    float _duration = 0.2f;
    engine::GameObject* _effect = nullptr;
    std::shared_ptr<engine::Material> _material;
    engine::RoutineHandle _flash;

    static inline engine::Ref<Effector> _instance;
    static inline engine::ResetHook _reset{[] { _instance = engine::Ref<Effector>(); }};
};

} // namespace game
