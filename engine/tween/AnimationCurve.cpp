#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) : _keys(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    Sort();
}

void AnimationCurve::Sort() {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Key& key) {
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                                     [](float time, const Key& k) { return time < k.time; });
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::CopyFrom(const AnimationCurve& other) {
    // assign() keeps the capacity, so a pooled tween that takes a curve again
    // does not allocate once it has held one as long.
    _keys.assign(other._keys.begin(), other._keys.end());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0;
    if (time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    if (span <= 0)
        return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis; tangents are slopes, so they scale with the segment's span.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace engine
