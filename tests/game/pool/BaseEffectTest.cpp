/*
 * Checks how pooled effects are handed out, play for a set time and go back to the pool. The
 * fixture writes small JSON templates and a storage list into a temporary folder, points Resources
 * at it and initialises PoolObjects from there. The tests then take an effect, step time to just
 * before and just after its expected end, and ask Parked where it is. Crystal and paste particles
 * cover the two other behaviours: starting and parking without help, and waiting for the caller to
 * do both.
 */
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/pool/BaseParticlePaste.h"
#include "game/pool/CrystalParticle.h"
#include "game/pool/EffectClasses.h"
#include "game/pool/EffectComponents.h"
#include "game/pool/EffectPool.h"
#include "game/pool/PoolObjects.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

using namespace game;

namespace {

class BaseEffectTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The templates name their components by string, so the types have to be registered before
        // an object is built from them.
        engine::RegisterParticleComponents();
        RegisterEffectComponents();
        // The child system loops and so has no end of its own: a return after 1 second can come
        // only from `_playTime`.
        _assets.Write("templates/fx/Boom.json", R"({"name": "Boom", "active": false,
            "components": [{"type": "BoomParticle", "_playTime": 1, "_particleSystems": ["Sparks"]}],
            "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "looping": true}]}]})");
        // The "." points at the object itself, which carries the looping system, and leaves the
        // 0.5 second duration as the one thing that ends it.
        _assets.Write("templates/fx/Crystal.json", R"({"name": "Crystal", "active": false,
            "components": [{"type": "CrystalParticle", "_duration": 0.5, "_particleSystem": "."},
                           {"type": "ParticleSystem", "looping": true}]})");
        _assets.Write("templates/fx/PasteRed.json", R"({"name": "PasteRed", "active": false,
            "components": [{"type": "PasteParticleRed"}, {"type": "ParticleSystem", "looping": true}]})");
        _assets.Write(
            "DataSheets/PoolObjectsStorage.json",
            R"({"ObjectsInPool": ["templates/fx/Boom", "templates/fx/Crystal", "templates/fx/PasteRed"]})");
        engine::Resources::SetRoot(_assets.String());
        engine::Resources::Clear();
        // Init reads the storage list, so the files must be written and the root set by now.
        PoolObjects::Instance()->Init();
        parent = &engine::GameObject::Create("Toy")->transform();
        // Off the origin, so that local and world positions differ: local (0, 1, 0) under this
        // parent is world (5, 1, 0).
        parent->SetPosition({5, 0, 0});
    }

    // Parked means both inactive and directly under the pool root; an effect that is merely hidden
    // under the toy does not count.
    static bool Parked(const engine::Component& c) {
        return !c.GetGameObject().activeSelf() &&
               c.GetTransform().parent() == &PoolObjects::Instance()->GetTransform();
    }

    // A positive `playTime` replaces the template's 1 second for this use; the tests pass -1 or 0
    // to keep the template's value.
    BoomParticle* Boom(float playTime, bool autoPlay = true) {
        return EffectPool::GetEffect<BoomParticle>({0, 1, 0}, {-90, 0, 0}, parent, playTime, autoPlay);
    }

    testing_support::TempFolder _assets;
    engine::Transform* parent = nullptr;
};

} // namespace

TEST_F(BaseEffectTest, GetEffectPlacesActivatesAndPlays) {
    BoomParticle* boom = Boom(-1);
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->GetTransform().parent(), parent);
    EXPECT_EQ(boom->GetTransform().localPosition(), engine::Vec3(0, 1, 0));
    // Euler angles may read back as 270, which DeltaAngle turns into -90.
    EXPECT_NEAR(engine::math::DeltaAngle(0, boom->GetTransform().eulerAngles().x), -90, 1e-3f);
    EXPECT_TRUE(boom->GetGameObject().activeSelf());
    EXPECT_TRUE(boom->GetGameObject()
                    .transform()
                    .Find("Sparks")
                    ->GetGameObject()
                    .GetComponent<engine::ParticleSystem>()
                    ->IsPlaying());
}

TEST_F(BaseEffectTest, PlayTimeAppliesToOneUseOnly) {
    // The 2.5 second override is still running at 2.4 and over at 2.6. The second use ends between
    // 0.9 and 1.1, which it could not do if the override had stayed on the object.
    BoomParticle* boom = Boom(2.5f);
    StepSeconds(2.4);
    EXPECT_FALSE(Parked(*boom));
    StepSeconds(0.2);
    EXPECT_TRUE(Parked(*boom));
    BoomParticle* again = Boom(-1);
    ASSERT_EQ(again, boom); // the parked one comes back
    StepSeconds(0.9);
    EXPECT_FALSE(Parked(*again));
    StepSeconds(0.2);
    EXPECT_TRUE(Parked(*again));
}

TEST_F(BaseEffectTest, ZeroPlayTimeKeepsTheEffectsOwn) {
    BoomParticle* boom = Boom(0);
    // Zero means no override, not an immediate end: the wait is still the template's 1 second.
    EXPECT_FLOAT_EQ(boom->YieldInstruction(), 1);
    StepSeconds(1.1);
    EXPECT_TRUE(Parked(*boom));
}

TEST_F(BaseEffectTest, PlayingAgainRestartsTheWait) {
    BoomParticle* boom = Boom(-1);
    StepSeconds(0.6);
    // Playing again at 0.6 moves the end from 1.0 to 1.6, hence still out at 1.5 and parked at
    // 1.7.
    boom->PlayEffect();
    StepSeconds(0.9); // 1.5 s after the first play
    EXPECT_FALSE(Parked(*boom));
    StepSeconds(0.2);
    EXPECT_TRUE(Parked(*boom));
}

TEST_F(BaseEffectTest, EarlyReturnIsNotFollowedByASecondOne) {
    BoomParticle* boom = Boom(-1);
    StepSeconds(0.3);
    EXPECT_TRUE(boom->WaitDestroy().IsRunning());
    // A return by hand has to cancel the wait. The old one would end at 1.0; the object is taken
    // again at 0.5 for 2 seconds, so a surviving wait would park it before the check at 1.5.
    boom->ReturnToPool();
    EXPECT_TRUE(Parked(*boom));
    EXPECT_FALSE(boom->WaitDestroy().IsRunning());
    StepSeconds(0.2);
    BoomParticle* again = Boom(2.0f);
    ASSERT_EQ(again, boom);
    StepSeconds(1.0); // past the old wait's end
    EXPECT_FALSE(Parked(*again));
}

TEST_F(BaseEffectTest, ParkedEffectIsStoppedAndCleared) {
    BoomParticle* boom = Boom(-1);
    auto* sparks =
        boom->GetTransform().Find("Sparks")->GetGameObject().GetComponent<engine::ParticleSystem>();
    StepSeconds(0.3);
    boom->ReturnToPool();
    EXPECT_FALSE(sparks->IsPlaying());
    // Stopping alone is not enough, as particles still alive could show at the next use.
    EXPECT_EQ(sparks->particleCount(), 0);
}

TEST_F(BaseEffectTest, TheBaseClassHasNoTemplate) {
    // Cleared first so that the two messages below must come from this request.
    engine::Log::ClearCaptured();
    BaseEffect* none = EffectPool::GetEffect<BaseEffect>({0, 0, 0}, {0, 0, 0}, parent, -1, true);
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Prefab not found with type = BaseEffect"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Эффект не найден "));
}

TEST_F(BaseEffectTest, CrystalPlaysWhenHandedOutAndParksItself) {
    CrystalParticle* crystal = PoolObjects::Get<CrystalParticle>(parent, {0, 0, 0}); // handed out and shown
    ASSERT_NE(crystal, nullptr);
    auto* sparkle = crystal->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(sparkle->IsPlaying());
    StepSeconds(0.4);
    EXPECT_FALSE(Parked(*crystal));
    StepSeconds(0.2);
    EXPECT_TRUE(Parked(*crystal));
    EXPECT_FALSE(sparkle->IsPlaying());
}

TEST_F(BaseEffectTest, PasteParticleIsHeldStopped) {
    PasteParticleRed* paste = PoolObjects::Get<PasteParticleRed>(parent, {0, 0, 0}, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(paste, nullptr);
    // The Get overload with a rotation leaves the object inactive, so the test activates it.
    // Activation must not start the looping system; PlayParticle does that.
    paste->GetGameObject().SetActive(true);
    EXPECT_FALSE(paste->Particles()->IsPlaying());
    paste->PlayParticle();
    EXPECT_TRUE(paste->Particles()->IsPlaying());
    PoolObjects::Release(paste, true);
    EXPECT_FALSE(paste->Particles()->IsPlaying());
    StepSeconds(2);
    EXPECT_TRUE(Parked(*paste)); // it never parks or unparks itself
}
