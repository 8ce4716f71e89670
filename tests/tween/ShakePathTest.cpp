/*
 * Checks the offsets and segment times that shakes and punches are built from, with no object or
 * running tween involved. The tests build a path directly, then read its waypoints and segment
 * durations, and in some cases the offset at a given time. Shake directions are random, so the
 * expectations are bounds, or shapes that hold for any direction; punches are predictable and are
 * compared with computed values.
 */
#include "engine/tween/ShakePath.h"

#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class ShakePathTest : public testing_support::EngineTest {};

float TotalDuration(const ShakePath& p) {
    float sum = 0;
    for (int i = 0; i < p.waypointCount(); ++i)
        sum += p.segmentDuration(i);
    return sum;
}
} // namespace

TEST_F(ShakePathTest, WaypointCountIsVibratoTimesDurationAtLeastTwo) {
    struct Case {
        float duration;
        int vibrato;
        int expected;
    };
    // 0.15 s at vibrato 10 comes to 1.5, and a zero vibrato or duration to 0; all three expect the
    // floor of two waypoints.
    for (const Case& c : {Case{1, 10, 10}, Case{0.5f, 10, 5}, Case{0.3f, 10, 3}, Case{0.7f, 10, 7},
                          Case{0.15f, 10, 2}, Case{2, 0, 2}, Case{0, 10, 2}}) {
        ShakePath shake;
        shake.BuildShake(c.duration, {1, 1, 1}, c.vibrato, 90, true);
        EXPECT_EQ(shake.waypointCount(), c.expected) << c.duration << " s at vibrato " << c.vibrato;
        ShakePath punch;
        punch.BuildPunch({1, 0, 0}, c.duration, c.vibrato, 1);
        EXPECT_EQ(punch.waypointCount(), c.expected);
    }
}

TEST_F(ShakePathTest, FadingShakeLengthensSegmentsShrinksOffsetsAndEndsAtZero) {
    ShakePath p;
    const Vec3 strength(2, 2, 0);
    p.BuildShake(1, strength, 10, 90, true);
    const int n = p.waypointCount();
    ASSERT_EQ(n, 10);
    const float m = glm::length(strength);
    for (int i = 0; i < n; ++i) {
        const float at = static_cast<float>(i);
        // Segment times grow as 1, 2 and so on up to 10, which add up to 55, so the first lasts
        // 1/55 s and the last 10/55 s.
        EXPECT_NEAR(p.segmentDuration(i), (at + 1) / 55.0f, 1e-6f) << i;
        // The limit shrinks by a tenth of the strength per waypoint: from a length of about 2.83,
        // waypoint 5 may reach about 1.41.
        EXPECT_LE(glm::length(p.waypoint(i)), m * (1 - at / static_cast<float>(n)) + 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(TotalDuration(p), 1);
    EXPECT_EQ(p.waypoint(n - 1), Vec3(0));
    EXPECT_EQ(p.OffsetAt(1), Vec3(0));
    EXPECT_EQ(p.OffsetAt(5), Vec3(0));
}

TEST_F(ShakePathTest, ShakeWithoutFadeHasEvenSegmentsAtFullStrength) {
    ShakePath p;
    // Randomness 0: each waypoint points exactly away from the one before,
    // at the same length (the per-axis limit is symmetric).
    p.BuildShake(0.5f, {1, 1, 0}, 10, 0, false);
    ASSERT_EQ(p.waypointCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(p.segmentDuration(i), 0.1f);
    const Vec3 first = p.waypoint(0);
    // A point at distance sqrt(2) limited to the unit square.
    EXPECT_GT(glm::length(first), 1.0f - 1e-5f);
    // Waypoint 4, the last, is not held to the alternation.
    for (int i = 1; i < 4; ++i)
        EXPECT_LT(glm::distance(p.waypoint(i), i % 2 == 0 ? first : -first), 1e-4f) << i;
}

TEST_F(ShakePathTest, ZeroStrengthAxisNeverMovesAndOthersStayWithinTheirStrength) {
    ShakePath p;
    p.BuildShake(2, {0.5f, 0, 3}, 20, 90, true);
    for (int i = 0; i < p.waypointCount(); ++i) {
        EXPECT_EQ(p.waypoint(i).y, 0.0f);
        EXPECT_LE(std::abs(p.waypoint(i).x), 0.5f);
        EXPECT_LE(std::abs(p.waypoint(i).z), 3.0f);
    }
    // Sampling between the waypoints shows that easing adds nothing to an axis that is zero at
    // both ends.
    for (float t = 0; t < 2; t += 0.01f)
        EXPECT_EQ(p.OffsetAt(t).y, 0.0f);
}

TEST_F(ShakePathTest, VibratoZeroIsOneOffsetAndBack) {
    ShakePath p;
    p.BuildShake(1, {1, 1, 0}, 0, 90, true);
    ASSERT_EQ(p.waypointCount(), 2);
    EXPECT_GT(glm::length(p.waypoint(0)), 0.0f);
    EXPECT_EQ(p.waypoint(1), Vec3(0));
    // The two segments share the second as 1 to 2, hence the thirds.
    EXPECT_NEAR(p.segmentDuration(0), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(p.segmentDuration(1), 2.0f / 3.0f, 1e-6f);
}

TEST_F(ShakePathTest, PunchAlternatesWithBackswingsScaledByElasticity) {
    const Vec3 punch(0, 2, 0);
    struct Case {
        float elasticity;
        float effective;
    };
    // Elasticity is limited to 0..1: 3 acts as 1 and -1 as 0.
    for (const Case& c : {Case{1, 1}, Case{0.5f, 0.5f}, Case{0, 0}, Case{3, 1}, Case{-1, 0}}) {
        ShakePath p;
        p.BuildPunch(punch, 1, 6, c.elasticity);
        const int n = p.waypointCount();
        ASSERT_EQ(n, 6);
        EXPECT_EQ(p.waypoint(0), punch);
        for (int i = 1; i < n - 1; ++i) {
            // Waypoint 1 has s = 2 * 5/6, about 1.67; at elasticity 0.5 its odd index makes it a
            // backswing to about -0.83.
            const float s = 2 * (1 - static_cast<float>(i) / static_cast<float>(n));
            const float expected = i % 2 == 1 ? -s * c.effective : s;
            EXPECT_NEAR(p.waypoint(i).y, expected, 1e-6f)
                << "waypoint " << i << " elasticity " << c.elasticity;
            EXPECT_EQ(p.waypoint(i).x, 0.0f);
        }
        EXPECT_EQ(p.waypoint(n - 1), Vec3(0));
        EXPECT_NEAR(p.segmentDuration(0), 1.0f / 21.0f, 1e-6f);
    }
}

TEST_F(ShakePathTest, PunchSegmentsEaseOutQuad) {
    ShakePath p;
    p.BuildPunch({4, 0, 0}, 1, 2, 1);
    ASSERT_EQ(p.waypointCount(), 2);
    // Halfway through the first segment OutQuad has covered three quarters.
    const float half = p.segmentDuration(0) / 2;
    EXPECT_NEAR(p.OffsetAt(half).x, 3.0f, 1e-5f);
    EXPECT_EQ(p.OffsetAt(1), Vec3(0));
}
