#include "game/widgets/UITextController.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

// Render textures are shared by name and sized by whoever asks first; the
// camera asks now, before any page image can, so the preview keeps the size
// the camera was given.
void PrepareTarget(engine::GameObject* cameraObject) {
    if (auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr)
        camera->targetTexture();
}

} // namespace

void UITextController::Awake() {
    _instance = this;
    PrepareTarget(_camera);
    SetActive(_camera, false);
}

void UITextController::OnDestroy() {
    if (_instance.Get() == this)
        _instance = {};
}

void UITextController::VictoryPageOpen() {
    if (UITextController* self = _instance.Get()) {
        SetActive(self->_camera, true);
        SetActive(self->_defeat, false);
        SetActive(self->_victory, true);
    }
}

void UITextController::DefeatPageOpen() {
    if (UITextController* self = _instance.Get()) {
        SetActive(self->_camera, true);
        SetActive(self->_defeat, true);
        SetActive(self->_victory, false);
    }
}

void UITextController::GamePageOpen() {
    if (UITextController* self = _instance.Get()) {
        SetActive(self->_defeat, false);
        SetActive(self->_victory, false);
        SetActive(self->_camera, false);
    }
}

void UITextController::Describe(engine::TypeBuilder<UITextController>& type) {
    type.Field("_defeat", &UITextController::_defeat)
        .Field("_victory", &UITextController::_victory)
        .Field("_camera", &UITextController::_camera);
}

} // namespace game
