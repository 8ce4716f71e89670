/*
 * Puts a wheel assembled in code through death, reset, pooling and destruction, and checks the
 * state this leaves on its body, collider, collisions handler and animation. A test builds its own
 * rig after the fixture has turned gravity off and hooked GameStopped, so an end of play shows up
 * as a count. Some tests call the wheel directly, while others raise the static game signals or
 * the handler's Kill signal and watch how the wheel responds. Frames are stepped where a clip has
 * to run or a destroy has to complete.
 */
#include "engine/audio/Haptics.h"
#include "engine/physics/Physics2D.h"
#include "game/app/GameController.h"
#include "game/wheel/SwipeManager.h"
#include "game/wheel/WheelMover.h"
#include "tests/game/wheel/WheelRig.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <vector>

using namespace game;

namespace {

class WheelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without gravity, stepped frames add no fall speed to the body.
        engine::Physics2D::SetGravity({0, 0});
        // The game flow answers the wheel's death, as after start-up.
        GameController::Init();
        // The handler captures the fixture, so its connection is kept in a member and ends with
        // the fixture.
        _connections.push_back(engine::Connect(GameController::GameStopped, [this] { ++stopped; }));
    }

    int stopped = 0;
    std::vector<engine::ScopedConnection> _connections;
};

} // namespace

TEST_F(WheelTest, KillTwiceLosesOnce) {
    std::vector<int> buzzes;
    engine::Haptics::SetSink([&](int milliseconds) { buzzes.push_back(milliseconds); });
    wheel_tests::WheelRig rig;
    rig.wheel->Kill();
    EXPECT_TRUE(rig.wheel->IsDead());
    EXPECT_EQ(stopped, 1); // Loose stops play at once
    // Killing a dead wheel must do nothing: the stop count stays at 1 and the buzz list keeps its
    // single entry.
    rig.wheel->Kill();
    EXPECT_EQ(stopped, 1);
    // The death is felt once, as a strong buzz.
    EXPECT_EQ(buzzes, std::vector<int>{engine::Haptics::Milliseconds(engine::Haptic::Strong)});
}

TEST_F(WheelTest, DeathShrinksFreezesAndStops) {
    wheel_tests::WheelRig rig(0.5f);
    rig.wheel->StartMove();
    rig.wheel->Kill();
    EXPECT_FLOAT_EQ(rig.collider->radius(), 0.48f);
    EXPECT_TRUE(rig.body->freezeRotation());
    EXPECT_TRUE(rig.wheel->Mover()->IsStopped());
    EXPECT_TRUE(rig.collisions->IsStopped());
    EXPECT_EQ(rig.animation->currentClip(), Wheel::WheelDead);
    // At speed 1.5 the rig's 0.5 second clip is over in about a third of a second.
    EXPECT_FLOAT_EQ(rig.animation->speed(Wheel::WheelDead), 1.5f);
    EXPECT_TRUE(rig.animation->IsPlaying());
}

TEST_F(WheelTest, ResetRestoresRadiusAndRotationAndRunsTheClipBack) {
    // A radius other than the rig's default of 0.5 shows that reset restores the wheel's own value
    // and not a fixed one.
    wheel_tests::WheelRig rig(0.55f);
    rig.wheel->Kill();
    StepFrames(60); // the death clip has played to its end
    rig.wheel->Reset();
    EXPECT_FALSE(rig.wheel->IsDead());
    EXPECT_FLOAT_EQ(rig.collider->radius(), 0.55f);
    EXPECT_FALSE(rig.body->freezeRotation());
    EXPECT_FLOAT_EQ(rig.animation->speed(Wheel::WheelDead), -1.0f);
    StepFrames(60);
    EXPECT_NEAR(rig.model->localScale().y, 1.0f, 1e-4f); // back at the clip's first frame
}

TEST_F(WheelTest, ResetOfALivingWheelShowsNoDeathPose) {
    wheel_tests::WheelRig rig;
    // Reset sets the clip's speed to -1 even on a living wheel, but must not start it from its
    // last key, which would flash the squashed scale (1.3, 0.6, 1.3).
    rig.wheel->Reset();
    StepFrames(1);
    EXPECT_EQ(rig.model->localScale(), engine::Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(rig.animation->speed(Wheel::WheelDead), -1.0f);
    rig.wheel->Kill();
    StepFrames(40); // squashed flat at the clip's end
    rig.wheel->Reset();
    StepFrames(15); // half-way back
    const float halfWay = rig.model->localScale().y;
    EXPECT_GT(halfWay, 0.6f);
    rig.wheel->Reset(); // the way builder resets again after the pool: the run back goes on
    StepFrames(1);
    // A second reset that restarted the clip from its end would drop y back towards 0.6, below the
    // height already regained.
    EXPECT_GE(rig.model->localScale().y, halfWay);
}

TEST_F(WheelTest, ResetLeavesTheWheelAtRest) {
    wheel_tests::WheelRig rig;
    StepFrames(2);
    rig.body->SetVelocity({12, 3});
    rig.body->SetAngularVelocity(200);
    rig.wheel->Reset();
    EXPECT_EQ(rig.body->velocity(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(rig.body->angularVelocity(), 0);
}

TEST_F(WheelTest, CreationSubscribesKillOnceAndEachGetAddsOne) {
    wheel_tests::WheelRig rig;
    EXPECT_EQ(rig.collisions->Kill.Count(), 1u);
    rig.wheel->OnGetInPool();
    // Getting adds a handler and returning removes one, so the calls must stay paired or the count
    // drifts.
    EXPECT_EQ(rig.collisions->Kill.Count(), 2u);
    rig.wheel->OnReturnToPool();
    EXPECT_EQ(rig.collisions->Kill.Count(), 1u);
    rig.wheel->OnGetInPool();
    // A hazard notifies twice; only the first does anything.
    rig.collisions->Kill.Raise();
    EXPECT_EQ(stopped, 1);
}

TEST_F(WheelTest, GameStartedMovesOnlyAWheelOutOfThePool) {
    wheel_tests::WheelRig rig;
    rig.wheel->OnGetInPool();
    rig.wheel->OnReturnToPool();
    EXPECT_TRUE(rig.wheel->InPool());
    GameController::GameStarted.Raise();
    EXPECT_TRUE(rig.wheel->Mover()->IsStopped());
    // Leaving the pool lets the same signal through: it now starts both the mover and the
    // collisions handler.
    rig.wheel->OnGetInPool();
    GameController::GameStarted.Raise();
    EXPECT_FALSE(rig.wheel->Mover()->IsStopped());
    EXPECT_FALSE(rig.collisions->IsStopped());
    GameController::GameStopped.Raise();
    EXPECT_TRUE(rig.wheel->Mover()->IsStopped());
    EXPECT_TRUE(rig.collisions->IsStopped());
}

TEST_F(WheelTest, ReturnToPoolResetsADeadWheel) {
    wheel_tests::WheelRig rig;
    rig.wheel->OnGetInPool();
    rig.wheel->Kill();
    rig.wheel->OnReturnToPool();
    EXPECT_FALSE(rig.wheel->IsDead());
    EXPECT_TRUE(rig.wheel->Mover()->IsStopped());
}

TEST_F(WheelTest, GetFromPoolPutsCollisionsBackAndFollowsTheBody) {
    wheel_tests::WheelRig rig;
    rig.collisions->GetTransform().SetLocalPosition({3, 1, 0});
    rig.wheel->OnGetInPool();
    EXPECT_EQ(rig.collisions->GetTransform().localPosition(), engine::Vec3(0, 0, 0));
    // The camera follows the root, which carries the body, and not the CameraAnchor child.
    EXPECT_EQ(rig.wheel->GetFollowCamera(), &rig.root->transform());
}

TEST_F(WheelTest, DestroyedWheelLeavesNoSubscriptionBehind) {
    // The signals are static and may already have subscribers, so counts are compared with a
    // baseline and not with zero.
    const std::size_t started = GameController::GameStarted.Count();
    const std::size_t touchInfo = SwipeManager::TouchInfo.Count();
    {
        wheel_tests::WheelRig rig;
        EXPECT_EQ(GameController::GameStarted.Count(), started + 1);
        EXPECT_EQ(SwipeManager::TouchInfo.Count(), touchInfo + 1);
        // The rig holds plain pointers, so leaving the scope alone would not destroy the wheel.
        engine::GameObject::Destroy(rig.root);
    }
    StepFrames(1);
    EXPECT_EQ(GameController::GameStarted.Count(), started);
    EXPECT_EQ(SwipeManager::TouchInfo.Count(), touchInfo);
    // A handler left behind would now run on a destroyed wheel.
    GameController::GameStopped.Raise();
}
