/*
 * Forwards both overloads to the transform's own SetLocalScale; the float one first spreads its
 * value over three axes.
 */
#include "game/common/TransformExtensions.h"

namespace game {

void TransformExtensions::SetLocalScale(engine::Transform& transform, float scale) {
    transform.SetLocalScale(engine::Vec3(scale, scale, scale));
}

void TransformExtensions::SetLocalScale(engine::Transform& transform, const engine::Vec3& scale) {
    transform.SetLocalScale(scale);
}

} // namespace game
