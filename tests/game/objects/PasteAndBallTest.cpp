/*
 * Checks the coloured crushables: a paste tube and a toy ball that pick a random colour, show the
 * meshes for it and use a pooled effect of the same colour. The fixture writes small effect
 * templates to a temporary folder, starts the pool from them and fills the colour caches with
 * empty meshes that carry only a name. RandomView picks the look, and for the tube also takes a
 * particle from the pool. Progress past a threshold then sets the effect off, and ResetState gives
 * it back.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/objects/colors/BallToyCashConfigs.h"
#include "game/objects/colors/PasteConfigCash.h"
#include "game/objects/crush/BallToyCrush.h"
#include "game/objects/crush/Paste.h"
#include "game/pool/BaseParticlePaste.h"
#include "game/pool/EffectClasses.h"
#include "game/pool/EffectComponents.h"
#include "game/pool/PoolObjects.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace game;

namespace {

// The name is all the tests compare, so the mesh needs no geometry.
std::shared_ptr<const engine::Mesh> NamedMesh(const std::string& name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName(name);
    return mesh;
}

// Pooled particles and bursts written as small templates, and colour caches
// whose meshes carry the colour's name.
class PasteAndBallTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Component types are registered before the pool starts, since the templates below refer
        // to them by type name.
        engine::RegisterParticleComponents();
        RegisterEffectComponents();
        std::string paths;
        for (const char* type : {"PasteParticleRed", "PasteParticleBlue", "PasteParticleGreen"}) {
            // Each template is inactive and its object name equals its component type, which lets
            // a test recognise the colour from the name. The particle system loops, so it does not
            // run out by itself during a test.
            _assets.Write(std::string("templates/t/") + type + ".json",
                          std::string(R"({"name": ")") + type +
                              R"(", "active": false, "components": [{"type": ")" + type +
                              R"("}, {"type": "ParticleSystem", "looping": true}]})");
            // Builds the inside of a JSON array. The first path gets no comma before it; the ball
            // loop below can put one before each of its paths because the list is no longer empty
            // by then.
            paths += std::string(paths.empty() ? "" : ", ") + "\"templates/t/" + type + "\"";
        }
        for (const char* type : {"BallToyParticleRed", "BallToyParticleGreen", "BallToyParticleBlue",
                                 "BallToyParticleOrange", "BallToyParticleYellow"}) {
            _assets.Write(std::string("templates/t/") + type + ".json",
                          std::string(R"({"name": ")") + type +
                              R"(", "active": false, "components": [{"type": ")" + type + R"("}]})");
            paths += std::string(", \"templates/t/") + type + "\"";
        }
        _assets.Write("DataSheets/PoolObjectsStorage.json", "{\"ObjectsInPool\": [" + paths + "]}");
        // The root has to point at the temporary folder, and earlier cached resources have to be
        // dropped, before the pool's Init, or it would not start from the list just written.
        engine::Resources::SetRoot(_assets.String());
        engine::Resources::Clear();
        PoolObjects::Instance()->Init();
        PasteConfigCash::Cash({{PasteColors::Red, "", NamedMesh("PasteRed")},
                               {PasteColors::Blue, "", NamedMesh("PasteBlue")},
                               {PasteColors::Green, "", NamedMesh("PasteGreen")}});
        std::vector<BallToyConfig> balls;
        // Walks the same list the ball offers as its colours, so a colour added there gets its
        // meshes here too.
        for (BallToyColor c : BallToyCrush::BallToyStated) {
            BallToyConfig config;
            config.BallToyColor = c;
            config.SoloMesh = NamedMesh("Ball" + engine::EnumName(c));
            // Two closed meshes, one for each of the two pieces that MakeBall builds.
            config._closedMesh = {NamedMesh("Piece0" + engine::EnumName(c)),
                                  NamedMesh("Piece1" + engine::EnumName(c))};
            balls.push_back(config);
        }
        BallToyCashConfigs::Cash(balls);
    }

    // Builds a tube whose particle will hang under the nozzle. The object stays inactive until
    // SetParts has run, so it wakes fully wired. The fixture's tube pointer follows the latest one
    // made.
    Paste* MakePaste() {
        engine::GameObject* o = engine::GameObject::Create("Tube");
        o->SetActive(false);
        tube =
            engine::GameObject::Create("Mesh", &o->transform())->AddComponent<engine::SkinnedMeshRenderer>();
        engine::GameObject* nozzle = engine::GameObject::Create("Nozzle", &o->transform());
        auto* paste = o->AddComponent<Paste>();
        paste->SetParts(tube, &nozzle->transform());
        o->SetActive(true);
        return paste;
    }

    // Builds a ball with exactly three children, the whole and two pieces. Later tests rely on
    // that count to find an attached burst and to see it leave. The fixture's solo and pieces
    // refer to the latest ball made.
    BallToyCrush* MakeBall() {
        engine::GameObject* o = engine::GameObject::Create("Ball");
        o->SetActive(false);
        auto* animator = o->AddComponent<engine::Animator>();
        animator->AddParameter({"Boom", engine::AnimatorParameterType::Bool, 0});
        animator->AddState({"Idle", "", "", {}, {"Boom"}});
        engine::GameObject* whole = engine::GameObject::Create("Whole", &o->transform());
        solo = whole->AddComponent<engine::MeshFilter>();
        auto* wholeRenderer = whole->AddComponent<engine::MeshRenderer>();
        // A test may build many balls; without this the list would still begin with the pieces of
        // the first one.
        pieces.clear();
        std::vector<engine::RendererComponent*> broken;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* p = engine::GameObject::Create("Piece", &o->transform());
            pieces.push_back(p->AddComponent<engine::MeshFilter>());
            broken.push_back(p->AddComponent<engine::MeshRenderer>());
        }
        auto* ball = o->AddComponent<BallToyCrush>();
        ball->SetAnimator(animator);
        ball->SetLooks({wholeRenderer}, broken);
        ball->SetCollider(o->AddComponent<engine::BoxCollider2D>());
        ball->SetParts(solo, pieces);
        o->SetActive(true);
        return ball;
    }

    testing_support::TempFolder _assets;
    engine::SkinnedMeshRenderer* tube = nullptr;
    engine::MeshFilter* solo = nullptr;
    std::vector<engine::MeshFilter*> pieces;
};

} // namespace

TEST_F(PasteAndBallTest, PasteTakesAColourItsMeshAndAMatchingParticle) {
    Paste* paste = MakePaste();
    paste->RandomView();
    // The colour is random, so the expected names are built from whichever one was drawn.
    const std::string colour = engine::EnumName(paste->CurrentColor());
    EXPECT_EQ(tube->sharedMesh()->name(), "Paste" + colour);
    BaseParticlePaste* particle = paste->HeldParticle();
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->GetGameObject().name(), "PasteParticle" + colour);
    EXPECT_EQ(particle->GetTransform().parent()->GetGameObject().name(), "Nozzle");
    // The particle is held ready under the nozzle from the start, but stays hidden until the crush
    // has gone far enough.
    EXPECT_FALSE(particle->GetGameObject().activeSelf());
}

TEST_F(PasteAndBallTest, PasteParticlePlaysOnceAboveThreshold) {
    Paste* paste = MakePaste();
    paste->RandomView();
    BaseParticlePaste* particle = paste->HeldParticle();
    // 0.3 is not yet enough and 0.35 is, so the threshold lies between them.
    paste->SetAnimationPlusValue(0.3f);
    EXPECT_FALSE(paste->ParticlePlayed());
    EXPECT_FALSE(particle->GetGameObject().activeSelf());
    paste->SetAnimationPlusValue(0.35f);
    EXPECT_TRUE(particle->GetGameObject().activeSelf());
    EXPECT_TRUE(particle->Particles()->IsPlaying());
    // The system loops, so it has to be stopped by hand. If it plays after the next call, that
    // call must have started it again.
    particle->StopParticle();
    paste->SetAnimationPlusValue(0.8f);
    EXPECT_FALSE(particle->Particles()->IsPlaying()); // never again until reset
}

TEST_F(PasteAndBallTest, RestartInPlaceShowsNoParticleUntilThePoolHandsTheChunkOut) {
    Paste* paste = MakePaste();
    paste->RandomView();
    BaseParticlePaste* first = paste->HeldParticle();
    paste->ResetState(); // restart in place
    EXPECT_EQ(paste->HeldParticle(), nullptr);
    EXPECT_FALSE(first->GetGameObject().activeSelf()); // given back to the pool
    // With no particle held, passing the threshold must still work and still count as played.
    paste->SetAnimationPlusValue(0.9f);
    EXPECT_TRUE(paste->ParticlePlayed());
    paste->ResetState();
    paste->RandomView(); // the chunk went through the pool
    ASSERT_NE(paste->HeldParticle(), nullptr);
    paste->SetAnimationPlusValue(0.9f);
    EXPECT_TRUE(paste->HeldParticle()->Particles()->IsPlaying());
}

TEST_F(PasteAndBallTest, ColoursAreDrawnFromTheirLists) {
    std::set<PasteColors> pastes;
    std::set<BallToyColor> balls;
    // If the draws are even, 200 of them miss one of the five ball colours with odds of about 5 *
    // 0.8^200, or 2 in 10^19.
    for (int i = 0; i < 200; ++i) {
        pastes.insert(Paste::RandomState());
        balls.insert(BallToyCrush::RandomState());
    }
    EXPECT_EQ(pastes.size(), 3u);
    EXPECT_EQ(balls.size(), 5u);
}

TEST_F(PasteAndBallTest, OrangeBallShowsOrangeMeshesAndBurstsOrange) {
    BallToyCrush* ball = nullptr;
    // Builds a new ball until one comes out orange. With five even colours, 100 attempts all fail
    // with odds of 0.8^100, about 2 in 10^10. The loop stops at the match, so solo and pieces
    // still belong to the orange ball.
    for (int attempt = 0; attempt < 100; ++attempt) {
        ball = MakeBall();
        ball->RandomView();
        if (ball->CurrentState() == BallToyColor::Orange)
            break;
    }
    ASSERT_EQ(ball->CurrentState(), BallToyColor::Orange);
    EXPECT_EQ(solo->sharedMesh()->name(), "BallOrange");
    EXPECT_EQ(pieces[0]->sharedMesh()->name(), "Piece0Orange");
    EXPECT_EQ(pieces[1]->sharedMesh()->name(), "Piece1Orange");
    ball->SetAnimationPlusValue(0.9f);
    // The burst is attached when the ball breaks, after the whole and the pieces, so it is the
    // last child.
    auto* burst = ball->GetTransform()
                      .GetChild(ball->GetTransform().childCount() - 1)
                      ->GetGameObject()
                      .GetComponent<BallToyParticleOrange>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->GetGameObject().activeSelf());
    EXPECT_EQ(burst->GetTransform().localPosition(), engine::Vec3(0, 0, 0));
    const engine::Quat expected = engine::math::Euler(-90, 0, 0);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1. The expected value ignores the random turn RandomView gave the ball: the
    // burst sits at the ball's origin but keeps a fixed rotation of its own.
    EXPECT_NEAR(std::abs(glm::dot(burst->GetTransform().rotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(PasteAndBallTest, ResetGivesAPlayingBurstBackToThePool) {
    BallToyCrush* ball = MakeBall();
    ball->RandomView();
    ball->SetAnimationPlusValue(0.9f);
    // Proves that a burst is attached as a fourth child; otherwise the count of 3 after the reset
    // would show nothing.
    ASSERT_GT(ball->GetTransform().childCount(), 3);
    ball->ResetState();
    EXPECT_EQ(ball->GetTransform().childCount(), 3); // whole and two pieces
    EXPECT_FALSE(ball->IsCrushed());
}

// Each new look turns the toy about the vertical axis only, by a random
// angle over the whole turn its data allows (180 degrees either way), and
// the angle changes from look to look.
TEST_F(PasteAndBallTest, ANewLookTurnsTheBallAboutTheUprightByARandomAngle) {
    BallToyCrush* ball = MakeBall();
    // The limits start swapped, so the first draw sets both of them.
    float least = 180;
    float most = -180;
    for (int look = 0; look < 60; ++look) {
        ball->RandomView();
        const engine::Quat turn = ball->GetTransform().rotation();
        // A turn about the vertical leaves the up vector alone, while a tilt would bring its y
        // below 1. The same ball is used for all the looks, so a tilt that built up would show as
        // well.
        EXPECT_NEAR((turn * engine::Vec3(0, 1, 0)).y, 1.0f, 1e-4f) << "the toy stays upright";
        const engine::Vec3 forward = turn * engine::Vec3(0, 0, 1);
        // Reads the angle from where the forward axis ends up: a turn of 90 degrees takes (0, 0,
        // 1) to (1, 0, 0), and atan2(1, 0) is 90. The result lies between -180 and 180, matching
        // the starting limits.
        const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
        least = std::min(least, yaw);
        most = std::max(most, yaw);
    }
    // Sixty draws over the whole circle reach both far halves (all but
    // certainly: each misses one with odds of 0.75^60).
    EXPECT_LT(least, -90.0f);
    EXPECT_GT(most, 90.0f);
}
