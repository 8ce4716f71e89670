#include "game/wheel/WheelModel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void WheelModel::Describe(engine::TypeBuilder<WheelModel>& type) {
    type.Field("_body", &WheelModel::_body);
    type.Field("_tyre", &WheelModel::_tyre);
}

void WheelModel::SetParts(engine::Rigidbody2D* body, engine::Transform* tyre) {
    _body = body;
    _tyre = tyre;
}

void WheelModel::LateUpdate() {
    GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    if (_body && _tyre)
        _tyre->SetLocalRotation(
            glm::angleAxis(_body->rotation() * engine::math::DEG2RAD, engine::Vec3(0, 0, 1)));
}

} // namespace game
