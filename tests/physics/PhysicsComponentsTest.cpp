/*
 * Builds a track and a wheel from JSON templates, then simulates them to show that the loaded
 * bodies and colliders behave like ones made in code. The fields are checked first, and the roll
 * through the finish trigger then proves that they work together.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "tests/physics/PhysicsScene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;
using physics_test::PhysicsTest;
using physics_test::TriggerRecorder;

namespace {
// Templates written to a fresh folder, with the physics types registered.
class PhysicsComponentsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Must come before a template is instantiated, as the templates name the physics types as
        // text.
        RegisterPhysicsComponents();
        Resources::SetRoot(_dir.String());
    }
    void Write(const std::string& name, const std::string& json) {
        _dir.Write("templates/" + name + ".json", json);
    }
    testing_support::TempFolder _dir;
};
} // namespace

TEST_F(PhysicsComponentsTest, TemplatesSetBodiesAndCollidersThatSimulate) {
    Write("Track", R"({"name": "Track", "children": [
        {"name": "Floor", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider2D", "size": [100, 1], "friction": 0.6}]},
        {"name": "Finish", "tag": "Finish", "position": [6, 1, 0],
         "components": [{"type": "BoxCollider2D", "size": [1, 2], "isTrigger": true}]}]})");
    Write("Wheel", R"({"name": "Wheel", "tag": "Wheel", "position": [0, 0.5, 0], "components": [
        {"type": "Rigidbody2D", "mass": 3, "gravityScale": 1, "linearDamping": 0, "angularDamping": 0.1,
         "freezeRotation": false},
        {"type": "CircleCollider2D", "radius": 0.5, "offset": [0, 0], "bounciness": 0}]})");
    ASSERT_NE(Templates::Instantiate("templates/Track"), nullptr);
    GameObject* wheel = Templates::Instantiate("templates/Wheel");
    ASSERT_NE(wheel, nullptr);
    // Checked after both templates are loaded, so a problem in either one shows up here.
    EXPECT_EQ(Log::ErrorCount(), 0);

    auto* body = wheel->GetComponent<Rigidbody2D>();
    auto* circle = wheel->GetComponent<CircleCollider2D>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(body->mass(), 3);
    // The template lists the body before the collider, while MakeBall adds the collider first, so
    // attaching has to work in both orders.
    EXPECT_EQ(circle->attachedRigidbody(), body);
    auto* recorder = wheel->AddComponent<TriggerRecorder>();
    body->SetVelocity({5, 0});
    // 3 s at speed 5 is up to 15 units, well past the finish box at x = 5.5 to 6.5.
    Steps(150);
    EXPECT_EQ(recorder->tags, std::vector<std::string>{"Finish"});
    // The floor's top is at -0.5 + 0.5 = 0, so a wheel of radius 0.5 that neither sinks nor
    // bounces stays at 0.5.
    EXPECT_NEAR(body->GetTransform().position().y, 0.5f, 0.02f); // rolled on the floor
}
