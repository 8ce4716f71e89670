/*
 * Checks how a breakable object swaps its whole look for its pieces once crush progress passes
 * 0.7, and how a reset undoes that. The fixture builds the object in code from a whole renderer, a
 * pieces renderer, a trigger collider, an animator and a particle system. The tests feed progress
 * straight into the component, with no wheel and no frame stepping, so the effects must be in
 * place as soon as the setter returns.
 */
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/objects/crush/CrushObjectWithParticle.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class CrushRubikTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("Cube");
        // Stays inactive until the parts are wired, so that the component wakes with its animator,
        // looks and collider set. StartsIntact reads the looks straight after this, with no call
        // of its own in between.
        o->SetActive(false);
        animator = o->AddComponent<engine::Animator>();
        animator->AddParameter({"Boom", engine::AnimatorParameterType::Bool, 0});
        collider = o->AddComponent<engine::BoxCollider2D>();
        collider->SetIsTrigger(true);
        mono = engine::GameObject::Create("Whole", &o->transform())->AddComponent<engine::MeshRenderer>();
        boom = engine::GameObject::Create("Pieces", &o->transform())->AddComponent<engine::MeshRenderer>();
        particles =
            engine::GameObject::Create("Burst", &o->transform())->AddComponent<engine::ParticleSystem>();
        rubik = o->AddComponent<CrushObjectWithParticle>();
        rubik->SetAnimator(animator);
        rubik->SetLooks({mono}, {boom});
        rubik->SetCollider(collider);
        rubik->SetParticleSystem(particles);
        o->SetActive(true);
    }

    CrushObjectWithParticle* rubik = nullptr;
    engine::Animator* animator = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    engine::MeshRenderer* mono = nullptr;
    engine::MeshRenderer* boom = nullptr;
    engine::ParticleSystem* particles = nullptr;
};

} // namespace

TEST_F(CrushRubikTest, StartsIntact) {
    EXPECT_TRUE(mono->enabled());
    EXPECT_FALSE(boom->enabled());
}

TEST_F(CrushRubikTest, ThresholdItselfIsNotEnough) {
    rubik->SetAnimationPlusValue(0.7f);
    EXPECT_FALSE(rubik->IsCrushed());
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(animator->GetBool(CrushRubik::Boom()));
    rubik->SetAnimationPlusValue(0.7001f);
    EXPECT_TRUE(rubik->IsCrushed());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(mono->enabled());
    EXPECT_TRUE(boom->enabled());
    EXPECT_TRUE(animator->GetBool(CrushRubik::Boom()));
    EXPECT_TRUE(particles->IsPlaying());
}

TEST_F(CrushRubikTest, CrushedObjectTakesNoFurtherStateChanges) {
    int changes = 0;
    const auto isCrushedChanged = engine::Connect(rubik->IsCrushedChanged, [&changes](bool) { ++changes; });
    rubik->SetAnimationPlusValue(0.9f);
    // Progress still rises to 1 after the break at 0.9, but the state is already crushed, so no
    // second event may follow.
    rubik->SetAnimationPlusValue(1.0f);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(rubik->AnimationPlusValue(), 1.0f);
}

// The collider is the object's own touch trigger in the game's templates: a
// reset object must be touchable again, or it could never be crushed twice.
TEST_F(CrushRubikTest, ResetShowsIntactAndMakesTheObjectTouchableAgain) {
    rubik->SetAnimationPlusValue(0.95f);
    rubik->ResetState();
    EXPECT_FALSE(rubik->IsCrushed());
    // Goes back to 0 here, whereas the plain Crush of CrushTest goes back to 0.001.
    EXPECT_FLOAT_EQ(rubik->AnimationPlusValue(), 0);
    EXPECT_TRUE(mono->enabled());
    EXPECT_FALSE(boom->enabled());
    EXPECT_FALSE(animator->GetBool(CrushRubik::Boom()));
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_TRUE(collider->enabled());
}
