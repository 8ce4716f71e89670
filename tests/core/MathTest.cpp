#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectVecNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Math, EulerRoundTripsIntoZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 90, 0}},     {{-90, 0, 0}, {270, 0, 0}}, {{0, 0, 45}, {0, 0, 45}},
        {{30, 60, 10}, {30, 60, 10}}, {{0, -30, 0}, {0, 330, 0}}, {{10, 200, 300}, {10, 200, 300}},
        {{0, 360, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vec3 e = math::ToEuler(math::Euler(c.in));
        // 0 and 360 are the same angle; compare on the circle.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(std::abs(math::DeltaAngle(e[i], c.out[i])), 0.0f, 1e-2f);
        EXPECT_GE(e.x, 0.0f);
        EXPECT_LT(e.y, 360.0f);
    }
}

TEST(Math, EulerAppliesZThenXThenY) {
    // Yaw 90 about y turns forward (z) to right (x) in a left-handed frame.
    ExpectVecNear(math::Euler(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});
    // Roll about z first, then yaw: x axis goes to y by z, then stays y.
    ExpectVecNear(math::Euler(0, 90, 90) * Vec3(1, 0, 0), {0, 1, 0});
    // Pitch -90 about x lifts forward to up.
    ExpectVecNear(math::Euler(-90, 0, 0) * Vec3(0, 0, 1), {0, 1, 0});
}

TEST(Math, HelpersClampAndMeasure) {
    EXPECT_FLOAT_EQ(math::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(math::Clamp01(-2), 0);
    EXPECT_FLOAT_EQ(math::Angle(Vec2(0, 1), Vec2(1, 0)), 90);
    EXPECT_FLOAT_EQ(math::Angle(Vec2(0, 0), Vec2(1, 0)), 0);
    EXPECT_FLOAT_EQ(math::SignedAngle(Vec2(1, 0), Vec2(0, 1)), 90);
    EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::MoveTowards(0, 10, 3), 3);
}
