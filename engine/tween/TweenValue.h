#pragma once

#include "engine/core/Math.h"

#include <cmath>
#include <concepts>

namespace engine {

// The kinds of value a tween can drive. Every value travels through the pool
// packed into a Vec4 so that one slot type serves them all; the kind says how
// to interpolate it and how to unpack it for the setter.
enum class TweenValueKind : unsigned char {
    FloatValue,
    IntValue,
    Vec2Value,
    Vec3Value,
    Vec4Value,    // also colours
    QuatValue,    // slerp the short way from start to end
    EulerShort,   // rotation by Euler angles, the short way per axis
    EulerFree,    // rotation by Euler angles, no wrapping
    EulerAdd,     // rotation by Euler angles added to the start rotation
    PathVector,   // shake or punch: start + offset
    PathRotation, // shake or punch of a rotation: start * Euler(offset)
};

// The value types a tween can animate through a getter and a setter.
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Vec4> || std::same_as<T, Quat>;

// The kind that drives a value of type T directly.
template <TweenValue T> constexpr TweenValueKind KindOf() {
    if constexpr (std::same_as<T, float>)
        return TweenValueKind::FloatValue;
    else if constexpr (std::same_as<T, int>)
        return TweenValueKind::IntValue;
    else if constexpr (std::same_as<T, Vec2>)
        return TweenValueKind::Vec2Value;
    else if constexpr (std::same_as<T, Vec3>)
        return TweenValueKind::Vec3Value;
    else if constexpr (std::same_as<T, Vec4>)
        return TweenValueKind::Vec4Value;
    else
        return TweenValueKind::QuatValue;
}

// Packs a value into the pool's common representation.
template <TweenValue T> Vec4 PackValue(const T& v) {
    if constexpr (std::same_as<T, float>)
        return Vec4(v, 0, 0, 0);
    else if constexpr (std::same_as<T, int>)
        return Vec4(static_cast<float>(v), 0, 0, 0);
    else if constexpr (std::same_as<T, Vec2>)
        return Vec4(v, 0, 0);
    else if constexpr (std::same_as<T, Vec3>)
        return Vec4(v, 0);
    else if constexpr (std::same_as<T, Vec4>)
        return v;
    else
        return Vec4(v.x, v.y, v.z, v.w);
}

// Unpacks a value; integers round half to even.
template <TweenValue T> T UnpackValue(const Vec4& v) {
    if constexpr (std::same_as<T, float>)
        return v.x;
    else if constexpr (std::same_as<T, int>)
        return static_cast<int>(std::nearbyint(v.x));
    else if constexpr (std::same_as<T, Vec2>)
        return Vec2(v.x, v.y);
    else if constexpr (std::same_as<T, Vec3>)
        return Vec3(v.x, v.y, v.z);
    else if constexpr (std::same_as<T, Vec4>)
        return v;
    else
        return Quat(v.w, v.x, v.y, v.z);
}

} // namespace engine
