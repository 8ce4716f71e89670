#include "game/wheel/WheelMover.h"

#include "engine/physics/Physics2D.h"
#include "engine/render/Screen.h"
#include "game/wheel/SwipeManager.h"
#include "tests/game/wheel/WheelRig.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vec2;

namespace {

constexpr float STEP = 0.02f;
constexpr float MASS = 2.0f;

SwipeAction Swipe(SwipeDirection direction, float distance) {
    SwipeAction a;
    a.Direction = direction;
    a.Distance = distance;
    return a;
}

// The mover on a weightless body in a world without gravity, on the
// reference screen (one screen pixel is one reference pixel). Frames are run
// to set the game clock's frame duration; the mover's steps are run by hand.
class WheelMoverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::Physics2D::SetGravity({0, 0});
        rig = std::make_unique<wheel_tests::WheelRig>();
        rig->body->SetMass(MASS);
        rig->body->SetLinearDamping(0);
        mover = std::make_unique<WheelMover>(rig->body, 40.0f, 50.0f);
        Frame(1.0f / 60.0f); // the body enters the world; a 60 fps frame
    }

    // A frame of `seconds` on the game clock (its own steps do not reach this mover).
    static void Frame(float seconds) { StepFrames(1, seconds); }
    // One physics step with the mover's share of the pushes; the velocity after it.
    float Step() {
        mover->FixedStep(STEP);
        engine::Physics2D::Simulate(STEP);
        return rig->body->velocity().x;
    }
    // Velocity a push of `push` gives when it acts for `seconds`.
    static float Gain(float push, float seconds) { return push / MASS * seconds; }

    std::unique_ptr<wheel_tests::WheelRig> rig;
    std::unique_ptr<WheelMover> mover;
};

} // namespace

TEST_F(WheelMoverTest, PushIsCappedAtMaxDistance) {
    mover->TouchInfo(Swipe(SwipeDirection::Right, 300));
    const float capped = Step();
    EXPECT_NEAR(capped, Gain(40, 1.0f / 60.0f), 1e-4f);
    rig->body->SetVelocity({0, 0});
    mover->TouchInfo(Swipe(SwipeDirection::DownRight, 40));
    EXPECT_NEAR(Step(), capped, 1e-5f);
}

TEST_F(WheelMoverTest, DirectionsPickForwardBackwardOrNothing) {
    const struct {
        SwipeDirection direction;
        float sign;
    } cases[] = {{SwipeDirection::UpRight, 1}, {SwipeDirection::Right, 1}, {SwipeDirection::DownRight, 1},
                 {SwipeDirection::UpLeft, -1}, {SwipeDirection::Left, -1}, {SwipeDirection::DownLeft, -1},
                 {SwipeDirection::Up, 0},      {SwipeDirection::Down, 0},  {SwipeDirection::None, 0}};
    for (const auto& c : cases) {
        rig->body->SetVelocity({0, 0});
        mover->TouchInfo(Swipe(c.direction, 10));
        EXPECT_NEAR(Step(), c.sign * Gain(10, 1.0f / 60.0f), 1e-5f) << static_cast<int>(c.direction);
        EXPECT_EQ(mover->CurrentDir().x, c.sign);
    }
}

// The push counts the finger's travel in reference-screen pixels per 1/60 s,
// and acts for as long as its frame lasted: the same finger speed on any
// screen and at any frame rate gives the same momentum.
TEST_F(WheelMoverTest, PushIsTravelOnTheReferenceScreenPerSixtiethActingForTheFrame) {
    const struct {
        int width, height;
        float frame;
        float pixels; // the frame's travel in screen pixels
        float push;   // what it pushes with, in reference pixels per 1/60 s
    } cases[] = {
        {1080, 1920, 1.0f / 60.0f, 30, 30},  {540, 960, 1.0f / 60.0f, 15, 30},
        {540, 1400, 1.0f / 60.0f, 15, 30},   {1200, 1920, 1.0f / 60.0f, 30, 30},
        {1080, 1920, 1.0f / 30.0f, 60, 30},  {1080, 1920, 1.0f / 120.0f, 15, 30},
        {1080, 1920, 1.0f / 30.0f, 120, 40}, // 2400 px/s and more is the cap at any frame rate
    };
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        Frame(c.frame);
        rig->body->SetVelocity({0, 0});
        mover->TouchInfo(Swipe(SwipeDirection::Right, c.pixels));
        float v = 0;
        while (mover->PendingSeconds() > 0)
            v = Step();
        EXPECT_NEAR(v, Gain(c.push, c.frame), 1e-4f) << c.width << "x" << c.height << ", frame " << c.frame;
    }
}

TEST_F(WheelMoverTest, ASlowFramesPushActsOverTheStepsItCovers) {
    Frame(1.0f / 25.0f);                                // two steps' worth
    mover->TouchInfo(Swipe(SwipeDirection::Right, 24)); // 10 reference pixels per 1/60 s
    EXPECT_NEAR(Step(), Gain(10, STEP), 1e-5f);
    EXPECT_NEAR(Step(), Gain(10, 2 * STEP), 1e-5f);
    EXPECT_NEAR(Step(), Gain(10, 2 * STEP), 1e-5f); // spent
    EXPECT_EQ(mover->PendingSeconds(), 0.0f);
}

TEST_F(WheelMoverTest, PushesOfSeveralFramesBeforeOneStepAddUp) {
    Frame(1.0f / 120.0f);
    mover->TouchInfo(Swipe(SwipeDirection::Right, 5));  // 10 per 1/60 s for 1/120 s
    mover->TouchInfo(Swipe(SwipeDirection::Right, 15)); // 30 per 1/60 s for 1/120 s
    EXPECT_NEAR(Step(), Gain(10, 1.0f / 120.0f) + Gain(30, 1.0f / 120.0f), 1e-5f);
}

TEST_F(WheelMoverTest, VelocityIsClampedOnlyWhileAFingerIsDownOrAPushActs) {
    rig->body->SetVelocity({70, 3});
    StepFrames(10); // no finger: no limit
    EXPECT_NEAR(rig->body->velocity().x, 70, 1e-3f);
    mover->TouchInfo(Swipe(SwipeDirection::Up, 0)); // a resting finger still clamps
    EXPECT_FLOAT_EQ(rig->body->velocity().x, 50);
    EXPECT_FLOAT_EQ(rig->body->velocity().y, 3);
    rig->body->SetVelocity({-80, 0});
    mover->TouchInfo(Swipe(SwipeDirection::None, 0));
    EXPECT_FLOAT_EQ(rig->body->velocity().x, -50);
    // The steps of a slow frame's push keep to the limit too.
    while (mover->PendingSeconds() > 0)
        Step();
    Frame(1.0f / 20.0f);
    rig->body->SetVelocity({49, 0});
    mover->TouchInfo(Swipe(SwipeDirection::Right, 120));
    Step();
    rig->body->SetVelocity({60, 0});
    Step();
    EXPECT_NEAR(rig->body->velocity().x, 50 + Gain(40, STEP), 1e-4f);
}

TEST_F(WheelMoverTest, StoppedMoverIgnoresSwipesAndDropsItsPush) {
    mover->TouchInfo(Swipe(SwipeDirection::Right, 40));
    mover->Stop();
    EXPECT_EQ(mover->PendingSeconds(), 0.0f);
    rig->body->SetVelocity({70, 0});
    mover->TouchInfo(Swipe(SwipeDirection::Right, 40));
    EXPECT_NEAR(Step(), 70, 1e-4f);
    mover->Start();
    mover->TouchInfo(Swipe(SwipeDirection::Right, 0));
    EXPECT_FLOAT_EQ(rig->body->velocity().x, 50);
}

TEST_F(WheelMoverTest, ListensToTouchInfoUntilDestroyed) {
    rig->body->SetVelocity({70, 0});
    SwipeManager::TouchInfo.Raise(Swipe(SwipeDirection::Right, 0));
    EXPECT_FLOAT_EQ(rig->body->velocity().x, 50);
    mover.reset();
    rig->body->SetVelocity({70, 0});
    SwipeManager::TouchInfo.Raise(Swipe(SwipeDirection::Right, 0));
    EXPECT_FLOAT_EQ(rig->body->velocity().x, 70);
}
