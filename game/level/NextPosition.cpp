#include "game/level/NextPosition.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace game {

void NextPosition::Describe(engine::TypeBuilder<NextPosition>& type) {
    type.Field("In", &NextPosition::In).Field("Out", &NextPosition::Out);
}

engine::Transform& NextPosition::chashedTransform() {
    if (!_chashedTransform)
        _chashedTransform = &GetTransform();
    return *_chashedTransform;
}

float NextPosition::SnapAngle(float angle) {
    const float magnitude = std::fabs(angle);
    const float rest = std::fmod(magnitude, 90.0f);
    const float snapped = rest <= 45.0f ? magnitude - rest : magnitude - rest + 90.0f;
    return std::copysign(snapped, angle);
}

void NextPosition::Rotate(game::Rotate rotate, float angle) {
    engine::Transform& t = chashedTransform();
    t.SetRotation(engine::Quat(1, 0, 0, 0));
    const float turn = -(SnapAngle(angle) + 90.0f * static_cast<float>(rotate));
    // Orbit about the world up axis through the chunk's origin, turning the
    // marker with it, so the exit stays on the chunk's edge.
    const engine::Vec3 pivot = t.parent() ? t.parent()->position() : t.position();
    const engine::Quat q = engine::math::Euler(0.0f, turn, 0.0f);
    t.SetPosition(pivot + q * (t.position() - pivot));
    t.SetRotation(q * t.rotation());
}

} // namespace game
