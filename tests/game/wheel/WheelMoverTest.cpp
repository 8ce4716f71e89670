#include "game/wheel/WheelMover.h"

#include "engine/physics/Physics2D.h"
#include "game/wheel/SwipeManager.h"
#include "tests/game/wheel/WheelRig.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vec2;

namespace {

SwipeAction Swipe(SwipeDirection direction, float distance) {
    SwipeAction a;
    a.Direction = direction;
    a.Distance = distance;
    return a;
}

class WheelMoverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics2D::SetGravity({0, 0});
        rig = std::make_unique<wheel_tests::WheelRig>();
        rig->body->SetMass(2);
        rig->body->SetLinearDamping(0);
        mover = std::make_unique<WheelMover>(rig->body, 40.0f, 50.0f);
    }

    // Velocity gained by one physics step after the pushes were added.
    float VelocityAfterStep() {
        engine::Physics2D::Simulate(0.02f);
        return rig->body->velocity().x;
    }

    std::unique_ptr<wheel_tests::WheelRig> rig;
    std::unique_ptr<WheelMover> mover;
};

} // namespace

TEST_F(WheelMoverTest, PushIsCappedAtMaxDistance) {
    engine::Physics2D::Simulate(0.02f); // the body enters the world
    mover->TouchInfo(Swipe(SwipeDirection::Right, 300));
    const float capped = VelocityAfterStep();
    EXPECT_NEAR(capped, 40.0f / 2.0f * 0.02f, 1e-4f);
    rig->body->SetVelocity({0, 0});
    mover->TouchInfo(Swipe(SwipeDirection::DownRight, 40));
    EXPECT_NEAR(VelocityAfterStep(), capped, 1e-5f);
}

TEST_F(WheelMoverTest, DirectionsPickForwardBackwardOrNothing) {
    engine::Physics2D::Simulate(0.02f);
    const struct {
        SwipeDirection direction;
        float sign;
    } cases[] = {{SwipeDirection::UpRight, 1}, {SwipeDirection::Right, 1}, {SwipeDirection::DownRight, 1},
                 {SwipeDirection::UpLeft, -1}, {SwipeDirection::Left, -1}, {SwipeDirection::DownLeft, -1},
                 {SwipeDirection::Up, 0},      {SwipeDirection::Down, 0},  {SwipeDirection::None, 0}};
    for (const auto& c : cases) {
        rig->body->SetVelocity({0, 0});
        mover->TouchInfo(Swipe(c.direction, 10));
        EXPECT_NEAR(VelocityAfterStep(), c.sign * 10.0f / 2.0f * 0.02f, 1e-5f)
            << static_cast<int>(c.direction);
        EXPECT_EQ(mover->CurrentDir().x, c.sign);
    }
}

TEST_F(WheelMoverTest, PushesOfSeveralFramesBeforeOneStepAddUp) {
    engine::Physics2D::Simulate(0.02f);
    mover->TouchInfo(Swipe(SwipeDirection::Right, 10));
    mover->TouchInfo(Swipe(SwipeDirection::Right, 30));
    EXPECT_NEAR(VelocityAfterStep(), 40.0f / 2.0f * 0.02f, 1e-5f);
}

TEST_F(WheelMoverTest, VelocityIsClampedOnlyOnSwipeFrames) {
    engine::Physics2D::Simulate(0.02f);
    rig->body->SetVelocity({70, 3});
    testing_support::EngineTest::StepFrames(10); // no finger: no limit
    EXPECT_NEAR(rig->body->velocity().x, 70, 1e-3f);
    mover->TouchInfo(Swipe(SwipeDirection::Up, 0)); // a resting finger still clamps
    EXPECT_FLOAT_EQ(rig->body->velocity().x, 50);
    EXPECT_FLOAT_EQ(rig->body->velocity().y, 3);
    rig->body->SetVelocity({-80, 0});
    mover->TouchInfo(Swipe(SwipeDirection::None, 0));
    EXPECT_FLOAT_EQ(rig->body->velocity().x, -50);
}

TEST_F(WheelMoverTest, StoppedMoverIgnoresSwipes) {
    engine::Physics2D::Simulate(0.02f);
    mover->Stop();
    rig->body->SetVelocity({70, 0});
    mover->TouchInfo(Swipe(SwipeDirection::Right, 40));
    EXPECT_NEAR(VelocityAfterStep(), 70, 1e-4f);
    mover->Start();
    mover->TouchInfo(Swipe(SwipeDirection::Right, 0));
    EXPECT_FLOAT_EQ(rig->body->velocity().x, 50);
}

TEST_F(WheelMoverTest, ListensToTouchInfoUntilDestroyed) {
    engine::Physics2D::Simulate(0.02f);
    rig->body->SetVelocity({70, 0});
    SwipeManager::TouchInfo.Raise(Swipe(SwipeDirection::Right, 0));
    EXPECT_FLOAT_EQ(rig->body->velocity().x, 50);
    mover.reset();
    rig->body->SetVelocity({70, 0});
    SwipeManager::TouchInfo.Raise(Swipe(SwipeDirection::Right, 0));
    EXPECT_FLOAT_EQ(rig->body->velocity().x, 70);
}
