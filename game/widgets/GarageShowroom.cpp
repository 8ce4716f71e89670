/*
 * Switches the garage's preview camera and its wheels on and off together, through static calls
 * that act on the one registered showroom and do nothing when there is none.
 */
#include "game/widgets/GarageShowroom.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/widgets/PreviewCamera.h"

namespace game {

void GarageShowroom::Awake() {
    _instance = this;
    // The target is prepared while setting up, then both objects start hidden until Show.
    PreviewCamera::PrepareTarget(_camera);
    PreviewCamera::SetActive(_camera, false);
    PreviewCamera::SetActive(_wheels, false);
}

void GarageShowroom::OnDestroy() {
    // A showroom that has since been replaced by a newer one must not clear the newer one's
    // registration.
    if (_instance.Get() == this)
        _instance = {};
}

void GarageShowroom::Show() {
    if (GarageShowroom* self = _instance.Get()) {
        PreviewCamera::SetActive(self->_camera, true);
        PreviewCamera::SetActive(self->_wheels, true);
    }
}

void GarageShowroom::Hide() {
    if (GarageShowroom* self = _instance.Get()) {
        PreviewCamera::SetActive(self->_camera, false);
        PreviewCamera::SetActive(self->_wheels, false);
    }
}

bool GarageShowroom::IsShown() {
    const GarageShowroom* self = _instance.Get();
    // The camera alone answers for both objects, since Show and Hide switch them as a pair.
    return self && self->_camera && self->_camera->activeSelf();
}

void GarageShowroom::Describe(engine::TypeBuilder<GarageShowroom>& type) {
    type.Field("_camera", &GarageShowroom::_camera).Field("_wheels", &GarageShowroom::_wheels);
}

} // namespace game
