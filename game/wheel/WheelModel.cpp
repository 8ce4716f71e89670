/*
 * Derives the tyre's angle from how far the body moved along x since the last frame, after the
 * frame's other updates.
 */
#include "game/wheel/WheelModel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Assert.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace game {
namespace {
// A jump this long in one frame is the wheel put somewhere (a new level, a
// revive), not rolled there.
constexpr float TELEPORT = 3.0f;
} // namespace

void WheelModel::Describe(engine::TypeBuilder<WheelModel>& type) {
    type.Field("_body", &WheelModel::_body);
    type.Field("_tyre", &WheelModel::_tyre);
}

void WheelModel::SetParts(engine::Rigidbody2D* body, engine::Transform* tyre) {
    ENGINE_ASSERT(body && tyre, "WheelModel::SetParts needs the body it follows and the tyre it turns");
    _body = body;
    _tyre = tyre;
    if (_body)
        _lastX = _body->GetTransform().position().x;
}

// Takes a fresh starting point, so distance covered while disabled is not rolled off in one frame.
void WheelModel::OnEnable() {
    if (_body)
        _lastX = _body->GetTransform().position().x;
}

// Needs a non-null _body, which LateUpdate checks first. Without a circle collider it returns 0,
// and the tyre then keeps its angle.
float WheelModel::Radius() const {
    for (engine::Collider2D* collider : _body->attachedColliders())
        if (const auto* circle = dynamic_cast<engine::CircleCollider2D*>(collider))
            return circle->radius();
    return 0;
}

void WheelModel::LateUpdate() {
    GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    if (!_body || !_tyre)
        return;
    const float x = _body->GetTransform().position().x;
    const float moved = x - _lastX;
    // Updated even on frames that do not turn the tyre, or a teleport would be counted again on
    // the next one.
    _lastX = x;
    const float radius = Radius();
    if (radius > 0 && !_body->freezeRotation() && std::abs(moved) < TELEPORT) {
        // Rolling forwards (+x) turns the tyre clockwise.
        _tyreAngle = std::fmod(_tyreAngle - moved / radius * engine::math::RAD2DEG, 360.0f);
    }
    _tyre->SetLocalRotation(glm::angleAxis(_tyreAngle * engine::math::DEG2RAD, engine::Vec3(0, 0, 1)));
}

} // namespace game
