/*
 * Builds the offsets of a shake or punch once, as parallel arrays of waypoints and segment end
 * times, then answers lookups by time. Both builders clamp the duration, choose the waypoint
 * count, fill the points over a zeroed array and set the end times last. OffsetAt blends between
 * the two waypoints around a time, with zero standing in before the first. A builder must run
 * before segmentDuration, which reads the end times unchecked.
 */
#include "engine/tween/ShakePath.h"

#include "engine/core/Random.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShakePath::ShakePath() {
    _points.reserve(RESERVED_WAYPOINTS);
    _ends.reserve(RESERVED_WAYPOINTS);
}

int ShakePath::WaypointCount(float duration, int vibrato) {
    const float n = std::trunc(static_cast<float>(std::max(0, vibrato)) * std::max(0.0f, duration));
    // At least two, so the builders' loops, which stop one short of n, still write a real offset
    // before the final zero. A vibrato of 10 over 0.55 seconds gives 5.5, cut to 5.
    return std::max(2, static_cast<int>(n));
}

void ShakePath::SetFadingSegments(float duration) {
    const std::size_t n = _points.size();
    // Four segments over one second share 10 parts and end at 0.1, 0.3, 0.6 and 1.
    const float total = static_cast<float>(n * (n + 1) / 2);
    _ends.resize(n);
    float elapsed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        elapsed += duration * static_cast<float>(i + 1) / total;
        _ends[i] = elapsed;
    }
    // Summing rounds; the path must still end exactly at its duration.
    _ends.back() = duration;
}

void ShakePath::BuildShake(float duration, const Vec3& strength, int vibrato, float randomness,
                           bool fadeOut) {
    duration = std::max(0.0f, duration);
    const int n = WaypointCount(duration, vibrato);
    const float magnitude = glm::length(strength);
    const Vec3 limit = glm::abs(strength);
    _points.assign(static_cast<std::size_t>(n), Vec3(0));
    _easeSegments = false;

    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
        // Points roughly opposite to the previous waypoint, so the shake keeps crossing the
        // centre.
        if (i > 0)
            angle = angle - 180.0f + Random::Range(-randomness, randomness);
        const float length =
            fadeOut ? magnitude * (1.0f - static_cast<float>(i) / static_cast<float>(n)) : magnitude;
        const float radians = angle * math::DEG2RAD;
        Vec3 p = Vec3(std::cos(radians), std::sin(radians), 0) * length;
        // Turning about y moves part of the x offset into z, which is zero until here.
        const Quat turn =
            glm::angleAxis(Random::Range(-randomness, randomness) * math::DEG2RAD, Vec3(0, 1, 0));
        p = turn * p;
        // Limiting per axis keeps an axis of zero strength perfectly still.
        _points[static_cast<std::size_t>(i)] = glm::clamp(p, -limit, limit);
    }

    if (fadeOut) {
        SetFadingSegments(duration);
    } else {
        _ends.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            _ends[static_cast<std::size_t>(i)] = duration * static_cast<float>(i + 1) / static_cast<float>(n);
        _ends.back() = duration;
    }
}

void ShakePath::BuildPunch(const Vec3& punch, float duration, int vibrato, float elasticity) {
    duration = std::max(0.0f, duration);
    elasticity = math::Clamp01(elasticity);
    const int n = WaypointCount(duration, vibrato);
    const float strength = glm::length(punch);
    const Vec3 direction = strength > 0 ? punch / strength : Vec3(0);
    _points.assign(static_cast<std::size_t>(n), Vec3(0));
    _easeSegments = true;

    // With n = 4, a punch of length 1 and elasticity 0.5, the offsets along the direction are 1,
    // -0.375, 0.5 and the untouched 0.
    for (int i = 0; i < n - 1; ++i) {
        const float length = strength * (1.0f - static_cast<float>(i) / static_cast<float>(n));
        Vec3 p;
        if (i == 0)
            p = punch;
        else if (i % 2 == 1)
            p = -direction * length * elasticity;
        else
            p = direction * length;
        _points[static_cast<std::size_t>(i)] = p;
    }
    SetFadingSegments(duration);
}

float ShakePath::segmentDuration(int i) const {
    const auto index = static_cast<std::size_t>(i);
    return index == 0 ? _ends[0] : _ends[index] - _ends[index - 1];
}

Vec3 ShakePath::OffsetAt(float time) const {
    if (_points.empty() || time >= _ends.back())
        return _points.empty() ? Vec3(0) : _points.back();
    // The return above guarantees an end later than `time`. With ends 0.1, 0.3, 0.6 and 1, time
    // 0.45 finds index 2 and s = 0.5; a time exactly on an end opens the next segment at s = 0.
    const auto next = std::upper_bound(_ends.begin(), _ends.end(), time);
    const auto i = static_cast<std::size_t>(next - _ends.begin());
    const float begin = i == 0 ? 0.0f : _ends[i - 1];
    const Vec3 from = i == 0 ? Vec3(0) : _points[i - 1];
    const float span = _ends[i] - begin;
    float s = span > 0 ? (time - begin) / span : 1.0f;
    if (_easeSegments)
        s = EaseValue(Ease::OutQuad, s);
    return from + (_points[i] - from) * s;
}

} // namespace engine
