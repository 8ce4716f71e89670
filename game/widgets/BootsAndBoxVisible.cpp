/*
 * The static calls reach the live component through _instance, which Awake sets and OnDestroy
 * clears; with no instance they do nothing.
 */
#include "game/widgets/BootsAndBoxVisible.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/widgets/PreviewCamera.h"

namespace game {

void BootsAndBoxVisible::Awake() {
    _instance = this;
    PreviewCamera::PrepareTarget(_camera);
    // The camera starts switched off, after its target has been requested, and stays so until
    // ShowBoots or ShowBox.
    PreviewCamera::SetActive(_camera, false);
}

void BootsAndBoxVisible::OnDestroy() {
    // Another instance may have registered since, and its reference must survive this one's
    // destruction.
    if (_instance.Get() == this)
        _instance = {};
}

void BootsAndBoxVisible::ShowBoots() {
    if (BootsAndBoxVisible* self = _instance.Get()) {
        PreviewCamera::SetActive(self->_camera, true);
        PreviewCamera::SetActive(self->_box, false);
        PreviewCamera::SetActive(self->_boots, true);
    }
}

void BootsAndBoxVisible::ShowBox() {
    if (BootsAndBoxVisible* self = _instance.Get()) {
        PreviewCamera::SetActive(self->_camera, true);
        PreviewCamera::SetActive(self->_box, true);
        PreviewCamera::SetActive(self->_boots, false);
    }
}

void BootsAndBoxVisible::HideAll() {
    // Box and reward keep their active states, since either Show call sets both again.
    if (BootsAndBoxVisible* self = _instance.Get())
        PreviewCamera::SetActive(self->_camera, false);
}

void BootsAndBoxVisible::Describe(engine::TypeBuilder<BootsAndBoxVisible>& type) {
    type.Field("_box", &BootsAndBoxVisible::_box)
        .Field("_boots", &BootsAndBoxVisible::_boots)
        .Field("_camera", &BootsAndBoxVisible::_camera);
}

} // namespace game
