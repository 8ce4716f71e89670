/*
 * Turns a normalised time into its eased value. EaseValue() settles both ends first and then picks
 * the formula by curve; the two piecewise curves have helpers, which are reached only after the
 * ends are settled.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {
// Four parabolas, shifted so that neighbours meet. For example t = 0.5 falls in the second,
// becomes about -0.045 and gives 0.016 + 0.75 = 0.766.
float OutBounce(float t) {
    constexpr float K = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1.0f / D)
        return K * t * t;
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return K * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return K * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return K * t * t + 0.984375f;
}

// Both halves give 0.5 at t = 0.5, whatever the overshoot, so the curve has no jump there.
float InOutBack(float t, float s) {
    const float k = 1.525f * s;
    float u = 2 * t;
    if (u < 1)
        return 0.5f * u * u * ((k + 1) * u - k);
    u -= 2;
    return 0.5f * (u * u * ((k + 1) * u + k) + 2);
}
} // namespace

float EaseValue(Ease ease, float t, float s) {
    // Pin the ends: a finished tween must land exactly on its end value even
    // where the formula rounds (the Back curves at t = 1 do).
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::InBack:
        return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        const float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack:
        return InOutBack(t, s);
    case Ease::OutBounce:
        return OutBounce(t);
    }
    // Reached only by a value outside the enumerators.
    return t;
}

} // namespace engine
