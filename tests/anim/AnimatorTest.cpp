#include "engine/anim/Animator.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::ExpectNear;

namespace {
// A crushable's controller: "Plus" squashes the model, "Boom" swaps the whole
// model for its pieces, "Idle" puts it back.
class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Can");
        model = GameObject::Create("Model", &root->transform());
        pieces = GameObject::Create("Pieces", &model->transform());
        // Set up while inactive, as a template is, so the Animator starts with all of it.
        root->SetActive(false);
        animator = root->AddComponent<Animator>();
        animator->AddBinding(
            AnimatorFloatBinding{"Plus", "Model", AnimatedProperty::LocalScale, "", {1, 1, 1}, {2, 0.2f, 2}});
        animator->AddBinding(
            AnimatorFloatBinding{"Plus", "", AnimatedProperty::Channel, "Fill", {1, 0, 0}, {0, 0, 0}});
        animator->AddBinding(AnimatorSwitchBinding{"Boom", "Model/Pieces", true});
        animator->AddState(AnimatorState{"Idle", "", "", {}, {"Boom"}});
        animator->AddState(AnimatorState{"Broken", "", "", {"Boom"}, {}});
        pieces->SetActive(true);
        root->SetActive(true);
    }
    GameObject* root = nullptr;
    GameObject* model = nullptr;
    GameObject* pieces = nullptr;
    Animator* animator = nullptr;
};
} // namespace

TEST_F(AnimatorTest, FloatParameterBlendsTheBoundPropertyByNameOrId) {
    animator->SetFloat("Plus", 0.5f);
    ExpectNear(model->transform().localScale(), {1.5f, 0.6f, 1.5f}, 1e-5f);
    EXPECT_FLOAT_EQ(*animator->channel("Fill"), 0.5f);
    static const int PLUS = Animator::StringToHash("Plus");
    animator->SetFloat(PLUS, 3); // beyond the range holds at its end
    ExpectNear(model->transform().localScale(), {2, 0.2f, 2}, 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Plus"), 3);
    EXPECT_FALSE(animator->channel("Missing").has_value());
}

TEST_F(AnimatorTest, BoolSwitchShowsPiecesAndStatesSetIt) {
    // Bindings show the current values once the Animator is active.
    EXPECT_FALSE(pieces->activeSelf());
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetBool("Boom", true);
    EXPECT_TRUE(pieces->activeSelf());
    // Idle is already the current state, and playing it again still clears Boom. Setting the bool
    // by hand had not left the state.
    animator->Play("Idle");
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("Boom"));
    EXPECT_FALSE(pieces->activeSelf());
    animator->Play(Animator::StringToHash("Broken"));
    EXPECT_TRUE(pieces->activeSelf());
}

TEST_F(AnimatorTest, MisusedParametersAndStatesAreReportedOnceAndChangeNothing) {
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("Nope", 1);
        animator->SetFloat("Boom", 1); // a bool, not a float
    }
    animator->Play("Nowhere");
    // Six misused SetFloat calls give two reports, one per parameter name, and the unknown state
    // adds the third.
    EXPECT_EQ(Log::ErrorCount(), 3);
    EXPECT_FALSE(animator->GetBool("Boom"));
    EXPECT_EQ(animator->currentState(), "Idle"); // the first state was entered on creation
    EXPECT_FALSE(animator->HasParameter("Nope"));
}

TEST_F(AnimatorTest, StateCanPlayAClipOnItsTarget) {
    auto* animation = model->AddComponent<Animation>();
    AnimationClip hop{
        "Hop",
        false,
        {AnimationTrack{"", AnimatedProperty::LocalPosition, "", {{0, {0, 1, 0}}, {1, {0, 0, 0}}}}}};
    animation->AddClip(hop);
    animator->AddState(AnimatorState{"Jump", "Model", "Hop", {}, {}});
    animator->Play("Jump");
    EXPECT_TRUE(animation->IsPlaying("Hop"));
    // No frame has run since Play, so the clip's first key must be applied immediately. It is an
    // exact key, not a blend, which is why plain equality works.
    EXPECT_EQ(model->transform().localPosition(), Vec3(0, 1, 0));
}
