/*
 * Steps the camera's components frame by frame and compares the transforms and states that result.
 * CameraTarget eases towards a target's position plus an offset; MainCameraTest, a game component
 * in spite of its name, points the rig and runs the win particles; CameraShaker plays tweens on
 * its own local position. Some tests raise the game's static events instead of calling the
 * component, so the component has to exist before the event is raised.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/GameObject.h"
#include "game/app/GameController.h"
#include "game/camera/CameraShaker.h"
#include "game/camera/CameraTarget.h"
#include "game/camera/MainCameraTest.h"
#include "game/level/WayBuilder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vec3;
using testing_support::ExpectNear;

namespace {
class CameraTargetTest : public testing_support::EngineTest {};
class MainCameraTestTest : public testing_support::EngineTest {};
class CameraShakerTest : public testing_support::EngineTest {};

} // namespace

// The goal is the target plus the offset, (60, 2, 0). From x = 0 the first frame covers 60 / 60 =
// 1 and the second 59 / 60, reaching about 1.983: the step shrinks with the gap.
TEST_F(CameraTargetTest, FollowerClosesASixtiethOfTheGapPerFrame) {
    auto* follower = engine::GameObject::Create("Follower")->AddComponent<CameraTarget>();
    follower->SetOffset({0, 2, 0});
    engine::GameObject* target = engine::GameObject::Create("Wheel");
    target->transform().SetPosition({60, 0, 0});
    WayBuilder::CameraFollow.Raise(target->transform());
    StepFrames(1);
    ExpectNear(follower->GetTransform().position(), Vec3(60, 2, 0) / 60.0f);
    StepFrames(1);
    const Vec3 expected = Vec3(60, 2, 0) / 60.0f + (Vec3(60, 2, 0) - Vec3(60, 2, 0) / 60.0f) / 60.0f;
    ExpectNear(follower->GetTransform().position(), expected);
}

TEST_F(CameraTargetTest, FollowerJumpsWhenTheFactorReachesOne) {
    auto* follower = engine::GameObject::Create("Follower")->AddComponent<CameraTarget>();
    // The share of the gap closed is speed times frame time: 4 * 0.25 = 1, so one frame lands on
    // (10 + 1, 0 + 1, -3 + 1).
    follower->SetSpeed(4);
    follower->SetOffset({1, 1, 1});
    engine::GameObject* target = engine::GameObject::Create("Wheel");
    target->transform().SetPosition({10, 0, -3});
    follower->SetTarget(&target->transform());
    StepFrames(1, 0.25);
    ExpectNear(follower->GetTransform().position(), Vec3(11, 1, -2));
}

TEST_F(CameraTargetTest, FollowerWithoutTargetStaysPut) {
    auto* follower = engine::GameObject::Create("Follower")->AddComponent<CameraTarget>();
    follower->GetTransform().SetPosition({3, 4, 5});
    StepFrames(10);
    ExpectNear(follower->GetTransform().position(), Vec3(3, 4, 5));
    engine::GameObject* target = engine::GameObject::Create("Wheel");
    follower->SetTarget(&target->transform());
    engine::GameObject::Destroy(target); // gone at the end of this frame
    StepFrames(1);
    // The follower may still move in the frame that destroys its target, so its place is read
    // after that frame.
    const Vec3 left = follower->GetTransform().position();
    StepFrames(3);
    ExpectNear(follower->GetTransform().position(), left);
}

TEST_F(MainCameraTestTest, CelebrationPlaysOnlyFromTheWinUntilTheNextLevel) {
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    // The camera stays inactive until SetParts has run, so the component wakes with its parts in
    // place; waking stops the confetti.
    camera->SetActive(false);
    auto* rig = camera->AddComponent<engine::CameraRig>();
    auto* confetti =
        engine::GameObject::Create("Confetti", &camera->transform())->AddComponent<engine::ParticleSystem>();
    confetti->looping = true;
    confetti->rateOverTime = 200;
    confetti->Play(); // authored playing
    auto* main = camera->AddComponent<MainCameraTest>();
    main->SetParts(rig, {confetti});
    camera->SetActive(true);
    EXPECT_FALSE(confetti->IsPlaying());
    GameController::OnGameFinished.Raise();
    EXPECT_TRUE(confetti->IsPlaying());
    StepFrames(5);
    EXPECT_GT(confetti->particleCount(), 0);
    // No frame is stepped before the count is read, so hiding has to remove the live particles at
    // once.
    GameController::HideParticles.Raise();
    EXPECT_FALSE(confetti->IsPlaying());
    EXPECT_EQ(confetti->particleCount(), 0);
}

TEST_F(MainCameraTestTest, SetCameraTargetPointsTheRig) {
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->SetActive(false);
    auto* rig = camera->AddComponent<engine::CameraRig>();
    camera->AddComponent<MainCameraTest>()->SetParts(rig, {});
    camera->SetActive(true);
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    // The call names no instance, so the camera is activated first. It sets both follow and
    // lookAt.
    MainCameraTest::SetCameraTarget(&anchor->transform());
    EXPECT_EQ(rig->follow(), anchor);
    EXPECT_EQ(rig->lookAt(), anchor);
}

TEST_F(CameraShakerTest, BoostOffLeavesTheShakeAndBoostOnReplacesIt) {
    auto* shaker = engine::GameObject::Create("Shaker")->AddComponent<CameraShaker>();
    shaker->SetDeadPreset({1.0f, {1, 1, 0}, 10, 90, false, true});
    shaker->SetBoostPreset({0.5f, {0.2f, 0, 0}, 10, 90, false, true});
    shaker->PlayerDead();
    const engine::Tween dead = shaker->ActiveTween();
    EXPECT_TRUE(dead.IsActive());
    shaker->GlobalBoostEnable(false);
    EXPECT_EQ(shaker->ActiveTween(), dead);
    EXPECT_TRUE(dead.IsActive());
    shaker->GlobalBoostEnable(true);
    EXPECT_FALSE(dead.IsActive());
    EXPECT_TRUE(shaker->ActiveTween().IsActive());
    // 0.6 seconds outlast the boost shake of 0.5 but not the dead shake of 1.0, so a dead shake
    // still running could show here as an offset.
    StepSeconds(0.6);
    ExpectNear(shaker->GetTransform().localPosition(), Vec3(0, 0, 0)); // shakes end where they began
}

TEST_F(CameraShakerTest, PlayerDeadEventShakesAndStepPunchesBack) {
    auto* shaker = engine::GameObject::Create("Shaker")->AddComponent<CameraShaker>();
    shaker->SetDeadPreset({0.4f, {1, 1, 0}, 10, 90, false, true});
    shaker->SetStepPreset({0.3f, {0, 0.5f, 0}, 10, 1});
    GameController::PlayerDead.Raise();
    StepSeconds(0.1);
    EXPECT_GT(glm::length(shaker->GetTransform().localPosition()), 0.0f);
    const Vec3 before = shaker->GetTransform().localPosition(); // the shake stops where it is
    shaker->Step();
    StepSeconds(0.1);
    EXPECT_GT(glm::length(shaker->GetTransform().localPosition() - before), 0.0f);
    // With the 0.1 before, this makes 0.4 seconds, past the punch's 0.3. The punch returns to the
    // place where it began, which need not be zero.
    StepSeconds(0.3);
    ExpectNear(shaker->GetTransform().localPosition(), before);
}
