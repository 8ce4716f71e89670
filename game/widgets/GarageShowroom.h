#pragma once

#include "engine/core/Reset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
template <typename T> class TypeBuilder;
}

namespace game {

// The garage's 3D preview: every wheel look of the catalogue turning on its
// own stand, laid out like the cells of the garage's grid, seen by a preview
// camera that draws into the texture the garage page shows behind its
// cells. The camera and the wheels are switched on only while the garage is
// open, so the preview costs nothing elsewhere. One per game scene; the
// garage page calls the static operations.
class GarageShowroom : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<GarageShowroom>& type);
    // Camera and wheels on.
    static void Show();
    // Camera and wheels off.
    static void Hide();
    // True while the preview is drawn.
    static bool IsShown();

    void Awake() override;
    void OnDestroy() override;

    // Scene data: the preview camera's object and the parent of the wheels.
    engine::GameObject* _camera = nullptr;
    engine::GameObject* _wheels = nullptr;

private:
    static inline engine::Ref<GarageShowroom> _instance;
    static inline engine::ResetHook _reset{[] { _instance = {}; }};
};

} // namespace game
