/*
 * Drives a Soda through its crush and checks what follows it: the spray that starts partway, the
 * cola level that drains or refills with the wheel's distance, and the puddle that shrinks after a
 * delay. The object stands at x = 10, and CrushWithWheelAt tracks the wheel and sets full progress
 * in one go. The cola moves in fixed steps, so its tests count the steps that really ran.
 * ResetState must undo each of these effects, including a shrink that is waiting or under way.
 */
#include "game/objects/crush/Soda.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace game;

namespace {

class SodaTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("Soda");
        o->SetActive(false);
        o->transform().SetPosition({10, 0, 0});
        animator = o->AddComponent<engine::Animator>();
        animator->AddParameter({"Plus", engine::AnimatorParameterType::Float, 0});
        animator->AddParameter({"IsCrushed", engine::AnimatorParameterType::Bool, 0});
        animator->AddParameter({"PlusCola", engine::AnimatorParameterType::Float, 0});
        spray = engine::GameObject::Create("Spray", &o->transform())->AddComponent<engine::ParticleSystem>();
        puddle = &engine::GameObject::Create("Puddle", &o->transform())->transform();
        soda = o->AddComponent<Soda>();
        soda->SetAnimator(animator);
        soda->SetParts(spray, puddle);
        // Activated after the spray, puddle and animator are handed over, so the soda wakes fully
        // wired.
        o->SetActive(true);
        wheel = &engine::GameObject::Create("Wheel")->transform();
    }

    // Crushes the soda with the wheel standing at x.
    void CrushWithWheelAt(float x) {
        wheel->SetPosition({x, 0, 0});
        soda->SetWheel(*wheel, x + 0.5f);
        // Jumps straight to full progress, so the wheel need not roll and its distance stays the
        // one the test chose.
        soda->SetAnimationPlusValue(1);
    }

    Soda* soda = nullptr;
    engine::Animator* animator = nullptr;
    engine::ParticleSystem* spray = nullptr;
    engine::Transform* puddle = nullptr;
    engine::Transform* wheel = nullptr;
};

} // namespace

TEST_F(SodaTest, SprayStartsAboveThresholdOnce) {
    EXPECT_FALSE(spray->GetGameObject().activeSelf()); // stopped and hidden when created
    // The threshold itself does not start the spray; 0.31 does.
    soda->SetAnimationPlusValue(0.3f);
    EXPECT_FALSE(soda->ParticlePlayed());
    soda->SetAnimationPlusValue(0.31f);
    EXPECT_TRUE(soda->ParticlePlayed());
    EXPECT_TRUE(spray->GetGameObject().activeSelf());
    EXPECT_TRUE(spray->IsPlaying());
}

TEST_F(SodaTest, CrushShowsIsCrushedAndFullCola) {
    CrushWithWheelAt(10);
    EXPECT_TRUE(animator->GetBool(Soda::Crushed()));
    EXPECT_FLOAT_EQ(soda->PlusCola(), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat(Soda::PlusColaKey()), 1);
}

TEST_F(SodaTest, ColaStaysFullNearAndDrainsOneHundredthPerStepFar) {
    // Half a unit from the soda at 10, so the level has no reason to fall.
    CrushWithWheelAt(10.5f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(soda->PlusCola(), 1); // within one unit: it only refills
    // 1.2 units away, beyond the one unit within which it refills.
    wheel->SetPosition({11.2f, 0, 0});
    const float before = engine::Time::fixedTime();
    StepSeconds(0.2);
    // The number of fixed steps in a stretch of time can vary by one, so it is worked out from the
    // time that passed: 0.2 / 0.02 gives 10 steps, and the level should then be 1 - 10 * 0.01 =
    // 0.9. Rounding absorbs the float error.
    const int steps = static_cast<int>(std::lround((engine::Time::fixedTime() - before) / 0.02f));
    ASSERT_GT(steps, 5);
    EXPECT_NEAR(soda->PlusCola(), 1.0f - 0.01f * static_cast<float>(steps), 1e-4f);
    // Draining a full level takes 100 steps, or 2 seconds; 3 seconds also shows that it stops at
    // 0.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(soda->PlusCola(), 0);
    wheel->SetPosition({10.2f, 0, 0});
    const float back = engine::Time::fixedTime();
    StepSeconds(0.1);
    // Refilling goes at the same rate: 0.1 seconds is about 5 steps, so the level climbs to about
    // 0.05 and does not jump back to 1.
    const int refills = static_cast<int>(std::lround((engine::Time::fixedTime() - back) / 0.02f));
    EXPECT_NEAR(soda->PlusCola(), 0.01f * static_cast<float>(refills), 1e-4f);
}

TEST_F(SodaTest, PuddleShrinksFromOneToOneAndAHalfSeconds) {
    CrushWithWheelAt(10);
    // The checks fall at 0.95, 1.25 and 1.6 seconds after the crush: before the shrink, inside it
    // and after its end at 1.5.
    StepSeconds(0.95);
    EXPECT_EQ(puddle->localScale(), engine::Vec3(1, 1, 1));
    StepSeconds(0.3);
    EXPECT_LT(puddle->localScale().x, 1.0f);
    EXPECT_GT(puddle->localScale().x, 0.0f);
    StepSeconds(0.35);
    EXPECT_EQ(puddle->localScale(), engine::Vec3(0, 0, 0));
}

TEST_F(SodaTest, ResetRestoresThePuddleAndCancelsAWaitingShrink) {
    CrushWithWheelAt(10);
    // Half a second in, the shrink is still waiting for its start at 1 second.
    StepSeconds(0.5);
    soda->ResetState();
    EXPECT_FALSE(animator->GetBool(Soda::Crushed()));
    EXPECT_FLOAT_EQ(soda->PlusCola(), 1);
    EXPECT_FALSE(soda->ParticlePlayed());
    EXPECT_FALSE(spray->GetGameObject().activeSelf());
    // Runs to 2.5 seconds after the crush, by when a shrink that was not cancelled would have
    // brought the puddle to 0.
    StepSeconds(2);
    EXPECT_EQ(puddle->localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(SodaTest, ResetDuringTheShrinkPutsThePuddleBack) {
    CrushWithWheelAt(10);
    // 1.2 seconds falls inside the shrink, so the puddle is already smaller than full size when
    // the reset comes.
    StepSeconds(1.2);
    soda->ResetState();
    EXPECT_EQ(puddle->localScale(), engine::Vec3(1, 1, 1));
    // A shrink still running would overwrite the restored scale during this second.
    StepSeconds(1);
    EXPECT_EQ(puddle->localScale(), engine::Vec3(1, 1, 1));
}
