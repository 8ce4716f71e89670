#include "game/bot/BotDriver.h"

#include <gtest/gtest.h>

namespace {
using game::BotDriver;
using game::Hazard;
using game::TrackView;

constexpr float FRAME = 1.0f / 60.0f;
// Far beyond any real retry: the bot practically never misjudges here.
constexpr int SURE_ATTEMPT = 100000;

// A wheel that answers the finger about as the game's does: a full stroke
// changes its speed by 0.8 units per second each frame, and it keeps rolling
// when the finger is off.
struct RollingWheel {
    TrackView view;
    RollingWheel(float x, float speed) {
        view.valid = true;
        view.wheelX = x;
        view.wheelSpeed = speed;
        view.finishX = 200;
    }
    void Step(float push) {
        view.wheelSpeed += push * 0.02f;
        view.wheelX += view.wheelSpeed * FRAME;
    }
};

TEST(BotDriver, StopsBeforeAnArmedHazardAndWaits) {
    BotDriver driver(1);
    driver.BeginAttempt(SURE_ATTEMPT);
    RollingWheel wheel(0, 0);
    wheel.view.hazards.push_back(Hazard{20, 21, nullptr, true});
    for (int frame = 0; frame < 60 * 15; ++frame)
        wheel.Step(driver.Steer(wheel.view, static_cast<float>(frame) * FRAME, FRAME));
    EXPECT_LT(wheel.view.wheelX + wheel.view.wheelRadius, 20.0f);
    EXPECT_GT(wheel.view.wheelX, 17.0f); // it did come up to the hazard
    EXPECT_NEAR(wheel.view.wheelSpeed, 0.0f, 0.5f);
}

TEST(BotDriver, GoesThroughAHazardThatIsHarmless) {
    BotDriver driver(1);
    driver.BeginAttempt(SURE_ATTEMPT);
    RollingWheel wheel(0, 0);
    wheel.view.hazards.push_back(Hazard{20, 21, nullptr, false});
    for (int frame = 0; frame < 60 * 6; ++frame)
        wheel.Step(driver.Steer(wheel.view, static_cast<float>(frame) * FRAME, FRAME));
    EXPECT_GT(wheel.view.wheelX, 25.0f);
}

TEST(BotDriver, RunsAtARampFlatOutAndCruisesElsewhere) {
    BotDriver driver(1);
    driver.BeginAttempt(SURE_ATTEMPT);
    RollingWheel open(0, 8);
    EXPECT_NEAR(driver.Steer(open.view, 0, FRAME), 0.0f, 1.0f) << "cruising speed is kept";
    RollingWheel ramp(0, 8);
    ramp.view.ramps.push_back(6);
    EXPECT_GT(driver.Steer(ramp.view, 0, FRAME), 30.0f) << "full strokes towards the ramp";
}

TEST(BotDriver, BrakesHardWhenFarTooFastForTheStopAhead) {
    BotDriver driver(1);
    driver.BeginAttempt(SURE_ATTEMPT);
    RollingWheel wheel(10, 13);
    wheel.view.hazards.push_back(Hazard{14, 15, nullptr, true});
    EXPECT_FLOAT_EQ(driver.Steer(wheel.view, 0, FRAME), -40.0f);
}

} // namespace
