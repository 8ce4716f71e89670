#pragma once

#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// Switches the 3D preview shown inside the interface between the newest reward
// (the "boots") and the reward box, and turns the preview camera off when
// neither is wanted. One per game scene; the pages call the static operations.
class BootsAndBoxVisible : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<BootsAndBoxVisible>& type);
    // Preview camera on, box off, reward on.
    static void ShowBoots();
    // Preview camera on, box on, reward off.
    static void ShowBox();
    // Preview camera off.
    static void HideAll();

    void Awake() override;
    void OnDestroy() override;

    // Scene data: the 3D box, the 3D reward and the object of the preview camera.
    engine::GameObject* _box = nullptr;
    engine::GameObject* _boots = nullptr;
    engine::GameObject* _camera = nullptr;

private:
    static inline engine::Ref<BootsAndBoxVisible> _instance;
    static inline engine::ResetHook _reset{[] { _instance = {}; }};
};

} // namespace game
