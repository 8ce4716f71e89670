/*
 * Shows the victory title, the defeat title or neither by switching three scene objects on and
 * off. Awake records the component in _instance, and the static page operations reach the objects
 * through it, so they do nothing while no instance is registered. Awake also prepares the camera's
 * target and leaves the camera off until a finish page opens.
 */
#include "game/widgets/UITextController.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/widgets/PreviewCamera.h"

namespace game {

void UITextController::Awake() {
    _instance = this;
    PreviewCamera::PrepareTarget(_camera);
    PreviewCamera::SetActive(_camera, false);
}

// With two instances, the one that woke last owns _instance; the check keeps an older one,
// destroyed later, from clearing it.
void UITextController::OnDestroy() {
    if (_instance.Get() == this)
        _instance = {};
}

void UITextController::VictoryPageOpen() {
    if (UITextController* self = _instance.Get()) {
        PreviewCamera::SetActive(self->_camera, true);
        PreviewCamera::SetActive(self->_defeat, false);
        PreviewCamera::SetActive(self->_victory, true);
    }
}

void UITextController::DefeatPageOpen() {
    if (UITextController* self = _instance.Get()) {
        PreviewCamera::SetActive(self->_camera, true);
        PreviewCamera::SetActive(self->_defeat, true);
        PreviewCamera::SetActive(self->_victory, false);
    }
}

void UITextController::GamePageOpen() {
    if (UITextController* self = _instance.Get()) {
        PreviewCamera::SetActive(self->_defeat, false);
        PreviewCamera::SetActive(self->_victory, false);
        PreviewCamera::SetActive(self->_camera, false);
    }
}

void UITextController::Describe(engine::TypeBuilder<UITextController>& type) {
    type.Field("_defeat", &UITextController::_defeat)
        .Field("_victory", &UITextController::_victory)
        .Field("_camera", &UITextController::_camera);
}

} // namespace game
