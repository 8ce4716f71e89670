/*
 * Sets up particle systems in code, plays them for a known time and checks how many particles are
 * out and where they are. Most expectations are plain arithmetic on burst count, rate and
 * lifetime, so the set-ups remove randomness where an exact value is needed. A system counts as
 * playing, as stopped with particles still out, or as fully stopped, and the tests check the
 * changes between these.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Random.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // A one-second burst effect like a crushed toy's: no steady rate.
    ParticleSystem* MakeBurst(int count, float lifetime) {
        GameObject* o = GameObject::Create("Burst");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        // Equal ends of the range give each particle the same lifetime, so a test can say when the
        // burst is gone.
        ps->startLifetime = {lifetime, lifetime};
        ps->bursts.push_back({0, count, 1, 0});
        return ps;
    }
};
} // namespace

TEST_F(ParticleSystemTest, BurstEmitsItsCountOnceAndParticlesExpireWithTheirLifetime) {
    ParticleSystem* ps = MakeBurst(12, 0.5f);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    // At 0.4 s the particles are younger than their 0.5 s lifetime; the 0.2 s step further down
    // takes them past it.
    StepSeconds(0.4);
    EXPECT_EQ(ps->particleCount(), 12); // a burst fires once per cycle
    EXPECT_TRUE(ps->IsPlaying());
    StepSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), 0);
    StepSeconds(1.0);
    EXPECT_FALSE(ps->IsPlaying()); // the cycle ran out and its particles with it
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LoopingBurstRepeatsEachCycleAndRateAddsUp) {
    // A lifetime of 10 s outlasts the run, so nothing expires and the count is the sum of what was
    // emitted.
    ParticleSystem* ps = MakeBurst(5, 10);
    ps->looping = true;
    ps->duration = 1;
    ps->rateOverTime = 20;
    ps->Play();
    StepSeconds(2.5, 0.05);
    // Three bursts (t = 0, 1, 2) and 2.5 s of 20 per second.
    EXPECT_NEAR(ps->particleCount(), 3 * 5 + 50, 1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveAndClearRemovesThem) {
    // The burst is empty, so the steady rate is the only source: about 100 * 0.2 = 20 particles by
    // the first check.
    ParticleSystem* ps = MakeBurst(0, 1);
    ps->looping = true;
    ps->rateOverTime = 100;
    ps->Play();
    StepSeconds(0.2);
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 10);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->isStopped()); // particles still out
    // Only 0.4 s of the 1 s lifetime has passed by the end of this step, so a different count
    // would mean that emission went on.
    StepSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), alive);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    StepSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = MakeBurst(50, 5);
    ps->maxParticles = 20;
    ps->Play();
    // The second frame shows that the 30 particles over the cap are not made up for later.
    StepFrames(2);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    auto run = [this] {
        // Reseeding inside the run starts both runs from the same random state.
        Random::InitState(777);
        ParticleSystem* ps = MakeBurst(30, 2);
        ps->startSpeed = {1, 6};
        ps->startSize = {0.2f, 0.8f};
        ps->spreadAngle = 60;
        ps->gravityModifier = 1;
        ps->Play();
        StepSeconds(0.5);
        std::vector<ParticleView> out = ps->Particles();
        // The first system is removed at once, so it cannot take random numbers while the second
        // run plays; out already holds its own copy of the particles.
        GameObject::DestroyImmediate(&ps->GetGameObject());
        return out;
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), 30u);
    ASSERT_EQ(a.size(), b.size());
    // Guards the comparison above: if the particles were all alike, two runs would match without
    // any random draws.
    bool spread = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
        spread = spread || a[i].position != a[0].position;
    }
    EXPECT_TRUE(spread); // the draws did differ between particles
}

TEST_F(ParticleSystemTest, ParticlesFollowTheirConeGravityAndCurves) {
    ParticleSystem* ps = MakeBurst(20, 1);
    // No spread and a fixed speed send the particles straight along the emitter's forward axis, so
    // their path can be calculated.
    ps->spreadAngle = 0;
    ps->startSpeed = {2, 2};
    ps->gravityModifier = 1;
    ps->sizeOverLifetime = {{0, 1}, {1, 0}};
    ps->colorOverLifetime = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    // Pointing the emitter up (forward turned to +y), as effects are placed.
    ps->GetTransform().SetEulerAngles({-90, 0, 0});
    ps->GetTransform().SetPosition({3, 0, 0});
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->Play();
    StepFrames(1); // emitted
    // This brings the particles to half their 1 s lifetime, where curves running between 0 and 1
    // give 0.5.
    StepSeconds(0.5);
    const ParticleView& v = ps->Particles().front();
    const float t = 0.5f;
    EXPECT_NEAR(v.position.x, 3, 1e-3f);
    // Launch minus fall: 2 * 0.5 - 0.5 * 9.81 * 0.25 is about -0.23. The tolerance leaves room for
    // the error of moving in frame steps.
    EXPECT_NEAR(v.position.y, 2 * t - 0.5f * 9.81f * t * t, 0.05f);
    EXPECT_NEAR(v.size, 0.5f, 0.02f);
    EXPECT_NEAR(v.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(v.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(v.color.a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheSystem) {
    ParticleSystem* ps = MakeBurst(1, 5);
    ps->startSpeed = {0, 0};
    ps->Play();
    StepFrames(1);
    ps->GetTransform().SetPosition({0, 10, 0});
    // The particle was emitted at the origin and is reported in world space, so it shows the
    // system's move without another frame.
    EXPECT_EQ(ps->Particles().front().position, Vec3(0, 10, 0));
    ps->simulationSpace = ParticleSimulationSpace::World;
    // Removes the particle emitted in local space, so front() below is the one emitted in world
    // space at y = 10, which must stay there.
    ps->Clear();
    ps->Emit(1);
    ps->GetTransform().SetPosition({0, 20, 0});
    EXPECT_EQ(ps->Particles().front().position, Vec3(0, 10, 0));
}
