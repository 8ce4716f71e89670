// The limiter on the mixer's output: quiet sound passes with its headroom
// only, any pile-up of loud clips stays under full scale without falling
// silent, and the gain comes back after a peak.
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using engine::Limiter;

namespace {
constexpr int RATE = 22050;

// `seconds` of a sine of `amplitude` at 440 Hz.
std::vector<float> Sine(float amplitude, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * 440 * static_cast<float>(i) / RATE);
    return out;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}
} // namespace

TEST(LimiterTest, QuietSoundPassesWithItsHeadroomOnlyAndLate) {
    Limiter limiter(RATE);
    const std::vector<float> in = Sine(0.8f, 0.2f);
    std::vector<float> out = in;
    limiter.Process(out);
    for (std::size_t i = Limiter::LOOKAHEAD; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], in[i - Limiter::LOOKAHEAD] * Limiter::HEADROOM) << "sample " << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

// What the mixer hands over when many channels sound at once: sums far past
// full scale, a lone spike, sound that is not a number.
TEST(LimiterTest, NoPileUpReachesFullScaleAndLoudStaysLoud) {
    const struct {
        const char* name;
        std::vector<float> in;
    } cases[] = {
        {"sixteen full-scale sines at once", Sine(16.0f, 0.5f)},
        {"a square wave twice full scale",
         [] {
             std::vector<float> v(RATE / 2);
             for (std::size_t i = 0; i < v.size(); ++i)
                 v[i] = (i / 25) % 2 ? 2.0f : -2.0f;
             return v;
         }()},
        {"a lone spike in silence",
         [] {
             std::vector<float> v(RATE / 2, 0.0f);
             v[1000] = 50.0f;
             return v;
         }()},
        {"a burst that starts at once",
         [] {
             std::vector<float> v = Sine(0.2f, 0.5f);
             for (std::size_t i = RATE / 4; i < v.size(); ++i)
                 v[i] *= 30;
             return v;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Limiter limiter(RATE);
        std::vector<float> out = c.in;
        limiter.Process(out);
        EXPECT_LE(Peak(out), Limiter::CEILING);
        EXPECT_GT(Peak(out), 0.6f) << "limited into silence";
    }
}

TEST(LimiterTest, TheGainComesBackAfterAPeakAndBrokenSamplesAreSilence) {
    Limiter limiter(RATE);
    std::vector<float> loud = Sine(8.0f, 0.1f);
    limiter.Process(loud);
    EXPECT_LT(limiter.gain(), 0.3f);
    std::vector<float> quiet = Sine(0.5f, 1.0f);
    limiter.Process(quiet);
    EXPECT_GT(Peak(quiet, RATE / 4, RATE / 2), 0.5f * Limiter::HEADROOM * 0.95f)
        << "still turned down a quarter of a second after the peak";
    EXPECT_GT(limiter.gain(), 0.999f);

    std::vector<float> broken = {NAN, INFINITY, -INFINITY, 0.5f};
    broken.resize(Limiter::LOOKAHEAD + 4, 0.0f);
    limiter.Process(broken);
    for (float s : broken)
        EXPECT_TRUE(std::isfinite(s));
    EXPECT_NEAR(broken[Limiter::LOOKAHEAD + 3], 0.5f * Limiter::HEADROOM, 0.001f);
}

// The mixer hands over blocks of any size: the output does not depend on where they are cut.
TEST(LimiterTest, BlockBoundariesChangeNothing) {
    std::vector<float> in = Sine(3.0f, 0.3f);
    for (std::size_t i = 0; i < in.size(); i += 997)
        in[i] = 20.0f;
    Limiter whole(RATE);
    std::vector<float> a = in;
    whole.Process(a);
    Limiter pieces(RATE);
    std::vector<float> b = in;
    for (std::size_t from = 0; from < b.size(); from += 7)
        pieces.Process(std::span<float>(b).subspan(from, std::min<std::size_t>(7, b.size() - from)));
    EXPECT_EQ(a, b);
}
