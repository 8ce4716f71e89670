/*
 * Checks clip playback by stepping engine time and reading back what the animation wrote to a
 * child object's transform and to a named channel. The fixture builds a fresh wheel, model and
 * one-second clip for each test, and the tests add further clips of their own. They cover speed
 * and direction, looping, pausing while inactive, and error reporting.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::ExpectNear;

namespace {
// A wheel whose death clip flattens and lowers its model over one second.
class AnimationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wheel = GameObject::Create("Wheel");
        // The tracks find this child by its name, so it must stay equal to their "Model" path.
        model = GameObject::Create("Model", &wheel->transform());
        animation = wheel->AddComponent<Animation>();
        AnimationClip dead;
        dead.name = "WheelDead";
        // Keys out of order on purpose: the clip sorts them.
        dead.tracks.push_back(
            {"Model", AnimatedProperty::LocalScale, "", {{1, {1.5f, 0.2f, 1}}, {0, {1, 1, 1}}}});
        dead.tracks.push_back(
            {"Model", AnimatedProperty::LocalPosition, "", {{0, {0, 0, 0}}, {1, {0, -0.4f, 0}}}});
        dead.tracks.push_back({"", AnimatedProperty::Channel, "Glow", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}});
        animation->AddClip(dead);
    }
    GameObject* wheel = nullptr;
    GameObject* model = nullptr;
    Animation* animation = nullptr;
};
} // namespace

TEST_F(AnimationTest, ClipAtSpeedMinusOneRunsFromItsEndBackToItsFirstFrame) {
    animation->SetSpeed("WheelDead", 1.5f);
    animation->Play("WheelDead");
    // A third of a second at speed 1.5 is clip time 0.5, so the scale is halfway: x 1.25, y 0.6.
    StepSeconds(1.0 / 3.0);
    ExpectNear(model->transform().localScale(), {1.25f, 0.6f, 1}, 1e-3f);
    // This adds 0.75 of clip time, passing the end at 1; the last key's pose must hold.
    StepSeconds(0.5);
    EXPECT_FALSE(animation->IsPlaying());
    ExpectNear(model->transform().localScale(), {1.5f, 0.2f, 1}, 1e-3f);

    animation->SetSpeed("WheelDead", -1);
    animation->Play("WheelDead");
    EXPECT_TRUE(animation->IsPlaying("WheelDead"));
    ExpectNear(model->transform().localPosition(), {0, -0.4f, 0}, 1e-3f); // starts at its end
    StepSeconds(0.5);
    ExpectNear(model->transform().localPosition(), {0, -0.2f, 0}, 1e-3f);
    // Only 0.5 of clip time is left, so the extra 0.1 checks that playback stops at 0.
    StepSeconds(0.6);
    EXPECT_FALSE(animation->IsPlaying());
    ExpectNear(model->transform().localScale(), {1, 1, 1}, 1e-3f);
    ExpectNear(model->transform().localPosition(), {0, 0, 0}, 1e-3f);
    EXPECT_FLOAT_EQ(*animation->channel("Glow"), 0);
}

TEST_F(AnimationTest, LoopingClipWrapsAndInactiveObjectPauses) {
    AnimationClip spin{
        "Spin",
        true,
        {{"Model", AnimatedProperty::LocalEulerAngles, "", {{0, {0, 0, 0}}, {2, {0, 0, 360}}}}}};
    animation->AddClip(spin);
    animation->Play("Spin");
    // 2.5 seconds into a two-second loop wraps to 0.5.
    StepSeconds(2.5);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_NEAR(animation->time(), 0.5f, 0.02f);
    wheel->SetActive(false);
    // If time ran on while inactive, it would read 1.5 afterwards.
    StepSeconds(1);
    wheel->SetActive(true);
    EXPECT_NEAR(animation->time(), 0.5f, 0.02f);
}

TEST_F(AnimationTest, UnknownClipOrMissingObjectIsReported) {
    EXPECT_FALSE(animation->Play("Nope"));
    EXPECT_EQ(animation->currentClip(), "");
    AnimationClip lost{"Lost", false, {{"Gone", AnimatedProperty::LocalScale, "", {{0, {2, 2, 2}}}}}};
    animation->AddClip(lost);
    EXPECT_TRUE(animation->Play("Lost"));
    // Several frames run so that an error repeated each frame would push the count past 2.
    StepFrames(5);
    EXPECT_EQ(Log::ErrorCount(), 2); // once for the name, once for the play
}
