#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace game {

// Small conveniences on transforms shared by the screens.
class TransformExtensions {
public:
    // Sets the same local scale on every axis (0 hides a widget at once).
    static void SetLocalScale(engine::Transform& transform, float scale);
    // Sets the local scale.
    static void SetLocalScale(engine::Transform& transform, const engine::Vec3& scale);
};

} // namespace game
