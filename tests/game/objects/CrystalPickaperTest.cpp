/*
 * Checks the path of a crystal from the road to the player's balance. A wheel-tagged collider
 * touching a crystal raises a running count held in static state, and PickupGems later moves that
 * count into PlayerData, while ClearGems drops it. The first tests set the count by hand; the
 * later ones roll circles through a real trigger and read the count back.
 */
#include "game/objects/pickups/CrystalPickaper.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/objects/pickups/CrystalPickup.h"
#include "game/progress/PlayerData.h"
#include "game/wheel/WheelCollisions.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

class CrystalPickaperTest : public testing_support::EngineTest {};

TEST_F(CrystalPickaperTest, PickupCreditsTheBalanceAndClearsTheCount) {
    PlayerData::SetCountСrystals(100);
    CrystalPickaper::SetCountGemsPickaped(7);
    CrystalPickaper::PickupGems();
    EXPECT_EQ(PlayerData::CountСrystals(), 107);
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);
}

TEST_F(CrystalPickaperTest, AHugeCountNeverWrapsTheBalanceAndStopsAtItsCap) {
    // Leaves room for 5 more. A count of 2,000,000,000 fits a 32-bit int but leaves only
    // 147,483,647 above it, so adding a larger balance in plain int would overflow before any cap
    // applied.
    PlayerData::SetCountСrystals(PlayerData::MAX_CRYSTALS - 5);
    CrystalPickaper::SetCountGemsPickaped(2'000'000'000);
    CrystalPickaper::PickupGems();
    EXPECT_EQ(PlayerData::CountСrystals(), PlayerData::MAX_CRYSTALS);
}

TEST_F(CrystalPickaperTest, ClearForgetsWithoutCrediting) {
    PlayerData::SetCountСrystals(5);
    CrystalPickaper::SetCountGemsPickaped(3);
    CrystalPickaper::ClearGems();
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);
    EXPECT_EQ(PlayerData::CountСrystals(), 5);
}

namespace {
// A crystal on the road at x = 5 and a rolling circle that passes it.
class CrystalPickupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without gravity the circle keeps to y = 0 and crosses the crystal's box, which spans x
        // from 4.75 to 5.25.
        engine::Physics2D::SetGravity({0, 0});
        engine::GameObject* c = engine::GameObject::Create("Crystal");
        c->transform().SetPosition({5, 0, 0});
        auto* box = c->AddComponent<engine::BoxCollider2D>();
        // A trigger reports the touch without stopping the circle, so one pass goes all the way
        // through.
        box->SetIsTrigger(true);
        box->SetSize({0.5f, 2});
        model = engine::GameObject::Create("Model", &c->transform());
        crystal = c->AddComponent<CrystalPickup>();
        crystal->_model = model;
        picks = engine::Connect(CrystalPickup::AnyPicked, [this](CrystalPickup&) { ++picked; });
    }
    // Sends a circle with this tag through the crystal along x, forwards or back.
    void Pass(const std::string& tag, float from, float velocity) {
        engine::GameObject* w = engine::GameObject::Create("Roller");
        w->transform().SetPosition({from, 0, 0});
        auto* body = w->AddComponent<engine::Rigidbody2D>();
        engine::GameObject* c = engine::GameObject::Create("Collider", &w->transform());
        // The tag goes on the child that holds the collider, not on the root with the body, so the
        // crystal has to look at the collider's own object.
        c->SetTag(tag);
        c->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        StepFrames(1);
        body->SetVelocity({velocity, 0});
        // At speed 20 this covers about 16 units: from 0 to 16, or from 10 back to -6, past x = 5
        // either way.
        StepSeconds(0.8);
        engine::GameObject::Destroy(w);
        // Gives the destroy a frame to take effect before another roller is sent.
        StepFrames(1);
    }

    CrystalPickup* crystal = nullptr;
    engine::GameObject* model = nullptr;
    int picked = 0;
    engine::ScopedConnection picks;
};
} // namespace

TEST_F(CrystalPickupTest, TheWheelPicksItUpOnceAndOnlyTheWheel) {
    // The same path and speed as the wheel's pass below, so the tag alone makes the difference.
    Pass("Untagged", 0, 20);
    EXPECT_FALSE(crystal->IsPicked());
    Pass(WheelCollisions::TagWheel.data(), 0, 20);
    EXPECT_TRUE(crystal->IsPicked());
    EXPECT_FALSE(model->activeSelf());
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 1);
    // Rolling back over the spot finds nothing there any more.
    Pass(WheelCollisions::TagWheel.data(), 10, -20);
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 1);
    EXPECT_EQ(picked, 1);
}

TEST_F(CrystalPickupTest, AResetPutsItBackForTheNextAttempt) {
    Pass(WheelCollisions::TagWheel.data(), 0, 20);
    crystal->ResetState();
    EXPECT_FALSE(crystal->IsPicked());
    EXPECT_TRUE(model->activeSelf());
    Pass(WheelCollisions::TagWheel.data(), 0, 20);
    // The reset restores the crystal but does not take back the first pick, so the count goes from
    // 1 to 2.
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 2);
}
