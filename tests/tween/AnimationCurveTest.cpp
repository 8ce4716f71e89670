#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AnimationCurve, FlatEndKeysGiveTheSmoothstep) {
    const AnimationCurve curve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(curve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
}

TEST(AnimationCurve, TangentsAreSlopesScaledBySegmentLength) {
    // Slope 1 at both ends of a straight line reproduces the line, whatever the span.
    const AnimationCurve line{{0, 0, 1, 1}, {2, 2, 1, 1}};
    for (float t : {0.3f, 1.0f, 1.7f})
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    // A pop that overshoots: leaves 0 with slope 4, flat at the top key. Halfway
    // up the first segment: half of 1.2 plus 1/8 of span 0.5 times slope 4.
    const AnimationCurve pop{{0, 0, 0, 4}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}};
    EXPECT_NEAR(pop.Evaluate(0.25f), 0.85f, 1e-6f);
    EXPECT_FLOAT_EQ(pop.Evaluate(0.5f), 1.2f);
    EXPECT_GT(pop.Evaluate(0.75f), 1.0f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeysAndSortsThem) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    curve.AddKey(1, 3);
    curve.AddKey(0, 1);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Evaluate(-5), 1.0f);
    EXPECT_EQ(curve.Evaluate(9), 3.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 2.0f, 1e-6f);
}
