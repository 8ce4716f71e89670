#include "game/objects/pickups/KeyPickup.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class KeyPickupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics2D::SetGravity({0, 0});
    }
    // A key lying at x on the road, its chunk laid for the current level.
    KeyPickup* Key(float x) {
        engine::GameObject* key = engine::GameObject::Create("KeyPickup");
        key->transform().SetPosition({x, 0, 0});
        auto* trigger = key->AddComponent<engine::CircleCollider2D>();
        trigger->SetRadius(0.45f);
        trigger->SetIsTrigger(true);
        engine::GameObject* visual = engine::GameObject::Create("Visual", &key->transform());
        visual->SetActive(false);
        // Wired before it wakes, as a template wires it.
        key->SetActive(false);
        auto* pickup = key->AddComponent<KeyPickup>();
        pickup->_visual = visual;
        pickup->RandomView();
        key->SetActive(true);
        return pickup;
    }
    // A wheel-tagged circle rolled along x through everything.
    void Roll() {
        engine::GameObject* w = engine::GameObject::Create("Roller");
        auto* body = w->AddComponent<engine::Rigidbody2D>();
        engine::GameObject* c = engine::GameObject::Create("Collider", &w->transform());
        c->SetTag("Wheel");
        c->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        StepFrames(1);
        body->SetVelocity({20, 0});
        StepSeconds(0.6);
        engine::GameObject::Destroy(w);
        StepFrames(1);
    }
};

} // namespace

TEST_F(KeyPickupTest, KeysLieOnEveryThirdLevelFromTheThird) {
    const std::pair<int, bool> levels[] = {{1, false}, {2, false}, {3, true},   {4, false}, {5, false},
                                           {6, true},  {9, true},  {10, false}, {30, true}};
    for (const auto& [level, key] : levels)
        EXPECT_EQ(KeyPickup::IsKeyLevel(level), key) << level;
}

TEST_F(KeyPickupTest, OneKeyPerLevelAddedOnceAndNotBackOnAReplay) {
    PlayerData::SetCurrentLevel(3);
    KeyPickup* first = Key(5);
    KeyPickup* second = Key(8);
    EXPECT_TRUE(first->IsShown());
    EXPECT_TRUE(first->_visual->activeSelf());
    EXPECT_FALSE(second->IsShown());
    std::vector<int> announced;
    auto watch =
        engine::Connect(ChestRoomController::CountKeysChanged, [&](int c) { announced.push_back(c); });
    Roll();
    EXPECT_EQ(announced, std::vector<int>{1});
    EXPECT_FALSE(first->_visual->activeSelf());
    // The level restarts in place: the key stays taken and rolling again adds nothing.
    first->ResetState();
    second->ResetState();
    Roll();
    EXPECT_EQ(ChestRoomController::CountKeys(), 1);
    // Laid again for a later key level, the chunk shows its key once more.
    PlayerData::SetCurrentLevel(6);
    second->RandomView();
    first->RandomView();
    EXPECT_TRUE(second->IsShown());
    EXPECT_FALSE(first->IsShown());
}

TEST_F(KeyPickupTest, NoKeyLiesOutWhileThePlayerHoldsThree) {
    ChestRoomController::SetCountKeys(3);
    PlayerData::SetCurrentLevel(3);
    EXPECT_FALSE(Key(5)->IsShown());
}
