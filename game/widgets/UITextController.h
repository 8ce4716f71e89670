#pragma once

#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// Switches the 3D victory and defeat titles that a camera of their own renders
// over the pages. One per game scene; the pages call the static operations as
// they open.
class UITextController : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<UITextController>& type);
    // Title camera on, defeat title off, victory title on.
    static void VictoryPageOpen();
    // Title camera on, defeat title on, victory title off.
    static void DefeatPageOpen();
    // Both titles off, title camera off.
    static void GamePageOpen();

    void Awake() override;
    void OnDestroy() override;

    // Scene data: the two 3D titles and the object of their camera.
    engine::GameObject* _defeat = nullptr;
    engine::GameObject* _victory = nullptr;
    engine::GameObject* _camera = nullptr;

private:
    static inline engine::Ref<UITextController> _instance;
    static inline engine::ResetHook _reset{[] { _instance = {}; }};
};

} // namespace game
