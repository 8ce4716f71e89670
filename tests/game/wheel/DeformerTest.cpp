/*
 * Checks a component that places its object at a followed transform's local position plus an
 * offset chosen by its deform state. Target and follower are children of one parent, so their
 * local positions share a space and can be compared directly. The tests set a target or a state,
 * run frames so the follower can move, then read its position back.
 */
#include "game/wheel/Deformer.h"

#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vec3;

namespace {
class DeformerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        target = &engine::GameObject::Create("Target", &parent->transform())->transform();
        engine::GameObject* o = engine::GameObject::Create("Follower", &parent->transform());
        // Inactive while the component is added, so the settings are in place before it is
        // activated.
        o->SetActive(false);
        deformer = o->AddComponent<Deformer>();
        // The first offset belongs to Deform, the second to Default: with the target at y = 1 the
        // follower sits at 0.5 or 1.25.
        deformer->SetSettings({Vec3(0, -0.5f, 0), Vec3(0, 0.25f, 0)});
        o->SetActive(true);
    }
    engine::Transform* target = nullptr;
    Deformer* deformer = nullptr;
};
} // namespace

TEST_F(DeformerTest, WithoutTargetItStaysPut) {
    // A position away from the origin shows both a reset to zero and a wrongly added Default
    // offset, which would give y = 3.25.
    deformer->GetTransform().SetLocalPosition({3, 3, 3});
    StepFrames(5);
    EXPECT_EQ(deformer->GetTransform().localPosition(), Vec3(3, 3, 3));
}

TEST_F(DeformerTest, FollowsOnTheFixedStepWithTheOffsetOfItsState) {
    EXPECT_EQ(deformer->CurrentOffset(), Vec3(0, 0.25f, 0)); // created in Default
    deformer->SetFollowTransform(target);
    target->SetLocalPosition({2, 1, 0});
    StepFrames(2);
    EXPECT_EQ(deformer->GetTransform().localPosition(), Vec3(2, 1.25f, 0));
    deformer->SetDeformAndTransform(DeformState::Deform, target);
    StepFrames(2);
    EXPECT_EQ(deformer->GetTransform().localPosition(), Vec3(2, 0.5f, 0));
}

TEST_F(DeformerTest, OffsetFollowsTheStateAListenerLeft) {
    std::vector<DeformState> seen;
    // The listener calls SetState from inside the event that SetState raised. The inner change to
    // Default must win: the outer call may not put the Deform offset back once its listeners
    // return.
    const auto onDeformStateChanged =
        engine::Connect(deformer->OnDeformStateChanged, [this, &seen](DeformState s) {
            seen.push_back(s);
            if (s == DeformState::Deform)
                deformer->SetState(DeformState::Default);
        });
    deformer->SetState(DeformState::Deform);
    EXPECT_EQ(seen, (std::vector<DeformState>{DeformState::Deform, DeformState::Default}));
    EXPECT_EQ(deformer->State(), DeformState::Default);
    EXPECT_EQ(deformer->CurrentOffset(), Vec3(0, 0.25f, 0));
}

TEST_F(DeformerTest, AGoneTargetIsDropped) {
    deformer->SetFollowTransform(target);
    engine::GameObject::Destroy(&target->GetGameObject());
    StepFrames(1);
    // The target is destroyed without telling the follower, which must replace its pointer with
    // null by itself within one frame.
    EXPECT_EQ(deformer->FollowTransform(), nullptr);
    StepFrames(2); // no read of the freed transform
}
