#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

#include <concepts>
#include <type_traits>

namespace engine {

// Shortcuts that tween the engine's own objects. Every tween on a transform
// targets the transform's GameObject, so it dies quietly at its next update
// once the object is freed. Colour helpers take a getter and a setter, so
// material and interface colours build on them with their own target.
namespace Tweens {

// World position.
Tween Move(Transform& transform, const Vec3& end, float duration);
// Local position.
Tween LocalMove(Transform& transform, const Vec3& end, float duration);
// Local x alone; y and z stay free for others to change meanwhile.
Tween LocalMoveX(Transform& transform, float end, float duration);
// World rotation to Euler angles in degrees.
Tween Rotate(Transform& transform, const Vec3& end, float duration, RotateMode mode = RotateMode::Fast);
// Local rotation to Euler angles in degrees.
Tween LocalRotate(Transform& transform, const Vec3& end, float duration, RotateMode mode = RotateMode::Fast);
// Local scale.
Tween Scale(Transform& transform, const Vec3& end, float duration);
// Local scale to the same factor on every axis.
Tween Scale(Transform& transform, float end, float duration);

// Shakes of local position, local rotation (strength in degrees) and local
// scale; see Tween::Shake.
Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

// Punches of local position, local rotation (degrees) and local scale; see Tween::Punch.
Tween PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchRotation(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1);

// A colour through its getter and setter, all four channels.
template <std::invocable G, std::invocable<Color> S>
Tween ToColor(G getter, S setter, const Color& end, float duration) {
    return Tween::To(std::move(getter), std::move(setter), end, duration);
}

// The alpha of a colour alone; the other channels are read afresh on each write.
template <std::invocable G, std::invocable<Color> S>
Tween Fade(G getter, S setter, float alpha, float duration) {
    return Tween::To([getter] { return static_cast<Color>(getter()).a; },
                     [getter, setter](float a) {
                         Color c = getter();
                         c.a = a;
                         setter(c);
                     },
                     alpha, duration);
}

} // namespace Tweens
} // namespace engine
