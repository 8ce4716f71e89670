#include "game/widgets/BootsAndBoxVisible.h"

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

void BootsAndBoxVisible::Awake() {
    _instance = this;
    PrepareTarget(_camera);
    SetActive(_camera, false);
}

void BootsAndBoxVisible::OnDestroy() {
    if (_instance.Get() == this)
        _instance = {};
}

void BootsAndBoxVisible::ShowBoots() {
    if (BootsAndBoxVisible* self = _instance.Get()) {
        SetActive(self->_camera, true);
        SetActive(self->_box, false);
        SetActive(self->_boots, true);
    }
}

void BootsAndBoxVisible::ShowBox() {
    if (BootsAndBoxVisible* self = _instance.Get()) {
        SetActive(self->_camera, true);
        SetActive(self->_box, true);
        SetActive(self->_boots, false);
    }
}

void BootsAndBoxVisible::HideAll() {
    if (BootsAndBoxVisible* self = _instance.Get())
        SetActive(self->_camera, false);
}

void BootsAndBoxVisible::Describe(engine::TypeBuilder<BootsAndBoxVisible>& type) {
    type.Field("_box", &BootsAndBoxVisible::_box)
        .Field("_boots", &BootsAndBoxVisible::_boots)
        .Field("_camera", &BootsAndBoxVisible::_camera);
}

} // namespace game
