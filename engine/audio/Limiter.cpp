#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Seconds over which the gain comes back up after a peak: short enough not
// to duck the next quiet sound, long enough not to buzz on a low note.
constexpr float RELEASE_SECONDS = 0.12f;
// The turn-down reaches 98% of its depth within the look-ahead.
constexpr float ATTACK_SAMPLES = Limiter::LOOKAHEAD / 4.0f;
} // namespace

Limiter::Limiter(int sampleRate)
    : _attack(1.0f - std::exp(-1.0f / ATTACK_SAMPLES)),
      _release(1.0f - std::exp(-1.0f / (RELEASE_SECONDS * static_cast<float>(std::max(sampleRate, 1))))) {
    Reset();
}

void Limiter::Reset() {
    _gain = 1;
    _next = 0;
    _delayed.fill(0);
    _needs.fill(1);
}

float Limiter::Needed(float sample) {
    const float level = std::abs(sample);
    return level > CEILING ? CEILING / level : 1.0f;
}

float Limiter::WindowNeed() const {
    return *std::min_element(_needs.begin(), _needs.end());
}

void Limiter::Process(std::span<float> samples) {
    for (float& sample : samples) {
        // NaN or infinity from a broken clip would poison the gain for good.
        const float in = std::isfinite(sample) ? sample * HEADROOM : 0.0f;
        const float need = Needed(in);
        // The window still holds the sample about to leave and every one after it.
        const float target = std::min(WindowNeed(), need);
        _gain += (target - _gain) * (target < _gain ? _attack : _release);
        const auto slot = static_cast<std::size_t>(_next);
        const float out = _delayed[slot];
        _delayed[slot] = in;
        _needs[slot] = need;
        _next = (_next + 1) % LOOKAHEAD;
        sample = std::clamp(out * _gain, -CEILING, CEILING);
    }
}

} // namespace engine
