/*
 * Checks how a wheel's position along x becomes crush progress from 0 to 1, and when the crushed
 * state and its event follow. SetWheel starts the tracking from the wheel's centre and the contact
 * point, and each stepped frame then turns the new centre into progress. Progress can also be set
 * directly, without a wheel. It holds its highest value until ResetState, which also drops the
 * wheel.
 */
#include "game/objects/crush/Crush.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <vector>

using namespace game;

namespace {

// An object at x with a plain Crush, and a stand-in wheel transform.
class CrushTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("Tube");
        o->SetActive(false);
        // The full point depends on this x: 10.2 plus the setting of 1.0, less the wheel's radius
        // of 0.5, gives a centre at 10.7.
        o->transform().SetPosition({10.2f, 0, 0});
        animator = o->AddComponent<engine::Animator>();
        animator->AddParameter({"Plus", engine::AnimatorParameterType::Float, 0});
        crush = o->AddComponent<Crush>();
        crush->SetAnimator(animator);
        crush->SetSettings({1.0f});
        o->SetActive(true);
        wheel = &engine::GameObject::Create("Wheel")->transform();
        // Records the values in order, so a test can tell a repeated event from a single one.
        _connections.push_back(
            engine::Connect(crush->IsCrushedChanged, [this](bool v) { changes.push_back(v); }));
    }

    // The wheel's centre at x; the frame's progress rule runs.
    void WheelAt(float x) {
        wheel->SetPosition({x, 0.5f, 0});
        StepFrames(1);
    }

    Crush* crush = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* wheel = nullptr;
    std::vector<bool> changes;
    std::vector<engine::ScopedConnection> _connections;
};

} // namespace

TEST_F(CrushTest, ProgressRunsFromContactToFrontEdgeDistBeyond) {
    // The centre must be in place before SetWheel, because the radius is the contact point less
    // the centre: 10.0 - 9.5 = 0.5.
    wheel->SetPosition({9.5f, 0.5f, 0});
    crush->SetWheel(*wheel, 10.0f); // radius 0.5
    EXPECT_FLOAT_EQ(crush->MaxDistanceToPlus(), 10.7f);
    EXPECT_FLOAT_EQ(crush->ZeroPoint(), 9.5f);
    // 0.6 travelled of the 1.2 between 9.5 and 10.7 gives 0.5.
    WheelAt(10.1f);
    EXPECT_NEAR(crush->AnimationPlusValue(), 0.5f, 1e-5f);
    EXPECT_NEAR(animator->GetFloat(Crush::Plus()), 0.5f, 1e-5f);
    EXPECT_FALSE(crush->IsCrushed());
    WheelAt(10.7f);
    EXPECT_FLOAT_EQ(crush->AnimationPlusValue(), 1);
    EXPECT_TRUE(crush->IsCrushed());
    WheelAt(12);
    EXPECT_FLOAT_EQ(crush->AnimationPlusValue(), 1);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(CrushTest, BackingOffKeepsTheProgress) {
    wheel->SetPosition({9.5f, 0.5f, 0});
    crush->SetWheel(*wheel, 10.0f);
    WheelAt(9.5f + 0.6f * 1.2f);
    EXPECT_NEAR(crush->AnimationPlusValue(), 0.6f, 1e-5f);
    // From the position alone this would be 0.1 / 1.2, about 0.083, so the earlier 0.6 has to win.
    WheelAt(9.6f);
    EXPECT_NEAR(crush->AnimationPlusValue(), 0.6f, 1e-5f);
}

TEST_F(CrushTest, SecondContactDoesNotRestart) {
    wheel->SetPosition({9.5f, 0.5f, 0});
    crush->SetWheel(*wheel, 10.0f);
    WheelAt(10.1f);
    // Taken as a new contact, this would move the zero point to 10.1 and start over from 0.
    crush->SetWheel(*wheel, 10.6f);
    EXPECT_FLOAT_EQ(crush->ZeroPoint(), 9.5f);
    EXPECT_NEAR(crush->AnimationPlusValue(), 0.5f, 1e-5f);
}

TEST_F(CrushTest, ContactPastTheFullPointCrushesAtOnce) {
    // Front edge already beyond x + Dist: the range is negative.
    wheel->SetPosition({11.0f, 0.5f, 0});
    // The range is 10.7 - 11.0 = -0.3 and the wheel has not moved since contact, so a plain ratio
    // would give 0. Such a range has to count as fully crushed.
    crush->SetWheel(*wheel, 11.5f);
    WheelAt(11.0f);
    EXPECT_TRUE(crush->IsCrushed());
}

TEST_F(CrushTest, ObjectsAtNegativeXCrushLikeAnyOther) {
    crush->GetTransform().SetPosition({-4.8f, 0, 0});
    wheel->SetPosition({-5.5f, 0.5f, 0});
    // The full point is -4.8 + 1.0 - 0.5 = -4.3, so the range is again 1.2.
    crush->SetWheel(*wheel, -5.0f);
    WheelAt(-5.4f);
    EXPECT_NEAR(crush->AnimationPlusValue(), 0.1f / 1.2f, 1e-5f);
    EXPECT_FALSE(crush->IsCrushed());
}

TEST_F(CrushTest, ValuesAreClampedAndCrushedOnlyAtOne) {
    crush->SetAnimationPlusValue(0.999f);
    EXPECT_FALSE(crush->IsCrushed());
    // Values below the current one are ignored, not clamped to 0 and stored.
    crush->SetAnimationPlusValue(-3);
    EXPECT_FLOAT_EQ(crush->AnimationPlusValue(), 0.999f);
    crush->SetAnimationPlusValue(7);
    EXPECT_FLOAT_EQ(crush->AnimationPlusValue(), 1);
    EXPECT_TRUE(crush->IsCrushed());
}

TEST_F(CrushTest, ResetGoesBackToIntactAndUntracked) {
    wheel->SetPosition({9.5f, 0.5f, 0});
    crush->SetWheel(*wheel, 10.0f);
    WheelAt(11);
    crush->ResetState();
    EXPECT_FALSE(crush->IsCrushed());
    EXPECT_FLOAT_EQ(crush->AnimationPlusValue(), 0.001f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Crush::Plus()), 0.001f);
    EXPECT_EQ(crush->Check(), nullptr);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    crush->ResetState();
    EXPECT_EQ(changes, (std::vector<bool>{true, false})); // never twice the same value
    // Far past the old full point of 10.7, so a wheel still tracked would crush the object again.
    WheelAt(20);
    EXPECT_FLOAT_EQ(crush->AnimationPlusValue(), 0.001f); // untracked: no progress
}

TEST_F(CrushTest, AGoneWheelStopsTheProgress) {
    wheel->SetPosition({9.5f, 0.5f, 0});
    crush->SetWheel(*wheel, 10.0f);
    WheelAt(10.1f);
    // The wheel goes while it is still being tracked, so the next frames must run without it and
    // leave the progress at 0.5.
    engine::GameObject::Destroy(&wheel->GetGameObject());
    StepFrames(3);
    EXPECT_NEAR(crush->AnimationPlusValue(), 0.5f, 1e-5f);
}
