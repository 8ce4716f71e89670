/*
 * Finds a track's value at a given time by linear interpolation between the two keys around it,
 * which needs the keys sorted by Prepare first.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

Vec3 AnimationTrack::Evaluate(float time) const {
    if (keys.empty())
        return Vec3(0);
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The returns above leave time strictly between the first and last key, so next is neither
    // begin nor end. With keys of 10 at 0 s and 20 at 2 s, time 0.5 gives u = 0.25 and the value
    // 12.5.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float u = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

float AnimationClip::length() const {
    float end = 0;
    for (const AnimationTrack& t : tracks)
        for (const AnimationKey& k : t.keys)
            end = std::max(end, k.time);
    return end;
}

// The sort is stable, so keys sharing a time keep their written order and make a jump from the
// first's value to the last's.
void AnimationClip::Prepare() {
    for (AnimationTrack& t : tracks)
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}

} // namespace engine
