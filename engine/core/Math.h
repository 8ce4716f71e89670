#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
// Colours are linear RGBA in [0, 1].
using Color = glm::vec4;

// Maths helpers on GLM with the engine's conventions: left-handed axes
// (x right, y up, z forward), Euler angles in degrees applied Z, then X, then Y
// (q = Ry * Rx * Rz); Euler angles read back in [0, 360).
namespace math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;

// Rotation from Euler angles in degrees.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// An angle in degrees wrapped to [0, 360).
float Repeat360(float degrees);
// The signed shortest difference from `from` to `to` in degrees, in (-180, 180].
float DeltaAngle(float from, float to);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
// Linear interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Unsigned angle in degrees between two vectors (0 when either is zero).
float Angle(const Vec2& from, const Vec2& to);
float Angle(const Vec3& from, const Vec3& to);
// Signed angle in degrees from `from` to `to`, counter-clockwise positive.
float SignedAngle(const Vec2& from, const Vec2& to);
bool Approximately(float a, float b);

} // namespace math
} // namespace engine
