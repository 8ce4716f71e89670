#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat Euler(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * DEG2RAD, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y * DEG2RAD, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z * DEG2RAD, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 ToEuler(const Quat& q) {
    // For M = Ry Rx Rz: M(1,2) = -sin x, M(1,0) = cos x sin z, M(1,1) = cos x cos z,
    // M(0,2) = sin y cos x, M(2,2) = cos y cos x. GLM is column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&m](int row, int col) { return m[col][row]; };
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {Repeat360(x * RAD2DEG), Repeat360(y * RAD2DEG), Repeat360(z * RAD2DEG)};
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0)
        r += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

float DeltaAngle(float from, float to) {
    float d = Repeat360(to - from);
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
int Clamp(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Angle(const Vec2& from, const Vec2& to) {
    const float denom = glm::length(from) * glm::length(to);
    if (denom < 1e-15f)
        return 0;
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * RAD2DEG;
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denom = glm::length(from) * glm::length(to);
    if (denom < 1e-15f)
        return 0;
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * RAD2DEG;
}

float SignedAngle(const Vec2& from, const Vec2& to) {
    const float a = Angle(from, to);
    const float cross = from.x * to.y - from.y * to.x;
    return cross < 0 ? -a : a;
}

bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

} // namespace engine::math
