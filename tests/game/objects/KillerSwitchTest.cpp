/*
 * Rolls a tagged circle through a switch at x = 5 and reads whether the hazard's collider is a
 * trigger or solid afterwards. KillerEnabler turns it into a trigger and KillerDisabler makes it
 * solid, in both cases for the wheel's tag and through the hazard handed to SetHazard. The hazard
 * stands at x = 50, out of the roller's reach, so touching it plays no part in the result.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/objects/obstacles/KillerDisabler.h"
#include "game/objects/obstacles/KillerEnabler.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {
class KillerSwitchTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics2D::SetGravity({0, 0});
        engine::GameObject* h = engine::GameObject::Create("Spikes");
        h->SetTag("Killer");
        h->transform().SetPosition({50, 0, 0});
        hazard = h->AddComponent<engine::BoxCollider2D>();
    }

    // Builds just the trigger zone, 4.75 to 5.25 for x = 5. The caller adds the enabler or
    // disabler to the returned collider's object.
    engine::BoxCollider2D* Switch(float x) {
        engine::GameObject* s = engine::GameObject::Create("Switch");
        s->transform().SetPosition({x, 0, 0});
        auto* box = s->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.5f, 3});
        return box;
    }

    // A rolling circle with this tag, sent through everything along x.
    void Roll(const std::string& tag) {
        engine::GameObject* w = engine::GameObject::Create("Roller");
        w->transform().SetPosition({0, 0, 0});
        auto* body = w->AddComponent<engine::Rigidbody2D>();
        engine::GameObject* c = engine::GameObject::Create("Collider", &w->transform());
        // Tagged on the collider's child object; the body's own object gets no tag.
        c->SetTag(tag);
        c->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        StepFrames(1);
        body->SetVelocity({20, 0});
        // 20 units a second for 0.6 seconds carries the circle 12 units, past the switch at 5 and
        // well short of the hazard at 50.
        StepSeconds(0.6);
    }

    engine::BoxCollider2D* hazard = nullptr;
};
} // namespace

TEST_F(KillerSwitchTest, WheelThroughEnablerArmsTheHazard) {
    Switch(5)->GetGameObject().AddComponent<KillerEnabler>()->SetHazard(hazard);
    Roll("Wheel");
    EXPECT_TRUE(hazard->isTrigger());
}

TEST_F(KillerSwitchTest, WheelThroughDisablerMakesTheHazardSolid) {
    // Starts as a trigger, since a hazard that was solid from the outset would pass the check
    // without the disabler doing anything.
    hazard->SetIsTrigger(true);
    Switch(5)->GetGameObject().AddComponent<KillerDisabler>()->SetHazard(hazard);
    Roll("Wheel");
    EXPECT_FALSE(hazard->isTrigger());
}

TEST_F(KillerSwitchTest, AnythingElseChangesNothing) {
    Switch(5)->GetGameObject().AddComponent<KillerEnabler>()->SetHazard(hazard);
    // Set after the wiring, so the roll begins with a solid hazard whatever came before.
    hazard->SetIsTrigger(false);
    Roll("Untagged");
    EXPECT_FALSE(hazard->isTrigger());
}
