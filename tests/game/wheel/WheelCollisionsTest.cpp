/*
 * Checks how the wheel reacts to trigger boxes by tag: crushables are told where its front edge
 * is, finish entries are reported, and killers kill it. The fixture puts a wheel of radius 0.5 at
 * x = 10 and counts wins and kills. Some tests run frames so that physics finds the overlap;
 * others call OnTriggerEnter2D directly to control the number and order of entries.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/app/GameController.h"
#include "game/common/ICrushabl.h"
#include "tests/game/wheel/WheelRig.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Records the contacts the wheel reports to a crushable.
class ContactRecorder : public engine::Component, public ICrushabl {
public:
    // Copies the x coordinate during the call, so the test sees where the target was at contact
    // even if it moves later.
    void SetWheel(engine::Transform& target, float collisionPosition) override {
        ++calls;
        targetX = target.position().x;
        position = collisionPosition;
    }
    int calls = 0;
    float targetX = 0;
    float position = 0;
};

class WheelCollisionsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Nothing pulls the wheel away from x = 10, on which the box positions and expected edges
        // depend.
        engine::Physics2D::SetGravity({0, 0});
        // The game flow answers the finish line, as after start-up.
        GameController::Init();
        _connections.push_back(engine::Connect(GameController::OnGameFinished, [this] { ++finished; }));
        rig = std::make_unique<wheel_tests::WheelRig>(0.5f);
        rig->wheel->GetTransform().SetPosition({10, 0, 0});
        _connections.push_back(engine::Connect(rig->collisions->Kill, [this] { ++kills; }));
    }

    // A trigger box tagged `tag` at x.
    engine::BoxCollider2D* Trigger(const std::string& tag, float x) {
        engine::GameObject* o = engine::GameObject::Create(tag);
        o->SetTag(tag);
        o->transform().SetPosition({x, 0, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        // Narrow but tall: a box at x = 10.4 spans 10.3 to 10.5 and so overlaps the wheel, which
        // reaches from 9.5 to 10.5.
        box->SetSize({0.2f, 2});
        return box;
    }

    std::unique_ptr<wheel_tests::WheelRig> rig;
    int finished = 0;
    int kills = 0;
    std::vector<engine::ScopedConnection> _connections;
};

} // namespace

TEST_F(WheelCollisionsTest, CrushableIsToldTheFrontEdge) {
    engine::BoxCollider2D* box = Trigger("PlusObject", 10.4f);
    auto* crushable = box->GetGameObject().AddComponent<ContactRecorder>();
    StepFrames(3); // real physics reports the overlap
    // The overlap lasts for several frames but is reported once, on entry. The reported position
    // is the wheel's centre plus its radius, 10 + 0.5.
    ASSERT_EQ(crushable->calls, 1);
    EXPECT_FLOAT_EQ(crushable->targetX, 10.0f);
    EXPECT_FLOAT_EQ(crushable->position, 10.5f);
}

TEST_F(WheelCollisionsTest, PlusObjectWithoutCrushableDoesNothing) {
    // The tag does not guarantee a crushable component on the object, so a contact without one has
    // to pass quietly.
    Trigger("PlusObject", 10.2f);
    StepFrames(3);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(kills, 0);
}

// Every entry is reported; the game flow wins the level once.
TEST_F(WheelCollisionsTest, EveryFinishEntryIsReportedAndTheLevelIsWonOnce) {
    int reached = 0;
    const auto finishReached = engine::Connect(WheelCollisions::FinishReached, [&] { ++reached; });
    engine::BoxCollider2D* finish = Trigger("Finish", 10.2f);
    // No frame is run, so physics adds no entry of its own and the two direct calls are the only
    // ones. Both reach the listeners, but the game flow finishes the level on the first alone.
    rig->collisions->OnTriggerEnter2D(*finish);
    rig->collisions->OnTriggerEnter2D(*finish);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(finished, 1);
}

TEST_F(WheelCollisionsTest, KillerKillsEvenWhenStoppedOrFinished) {
    // Both boxes stand far from the wheel, so only the direct calls below make contact.
    engine::BoxCollider2D* killer = Trigger("Killer", 30);
    engine::BoxCollider2D* finish = Trigger("Finish", 40);
    rig->collisions->Stop();
    rig->collisions->OnTriggerEnter2D(*finish);
    rig->collisions->OnTriggerEnter2D(*killer);
    EXPECT_EQ(kills, 1);
    // The event alone is not enough: the wheel itself must have become dead as well.
    EXPECT_TRUE(rig->wheel->IsDead());
}

TEST_F(WheelCollisionsTest, SolidKillerDoesNotKill) {
    engine::BoxCollider2D* killer = Trigger("Killer", 10.45f);
    killer->SetIsTrigger(false);
    StepFrames(3);
    EXPECT_EQ(kills, 0);
    // Armed, it kills the next time the wheel meets it.
    killer->SetIsTrigger(true);
    // A kill comes on entry, so the box is moved clear and a few frames run to end the old overlap
    // before it returns.
    killer->GetTransform().SetPosition({30, 0, 0});
    StepFrames(2);
    killer->GetTransform().SetPosition({10.45f, 0, 0});
    StepFrames(2);
    EXPECT_EQ(kills, 1);
}

TEST_F(WheelCollisionsTest, OtherTagsAreIgnored) {
    engine::BoxCollider2D* other = Trigger("Untagged", 10.2f);
    // With a recorder attached, a call made in spite of the tag would be noticed.
    other->GetGameObject().AddComponent<ContactRecorder>();
    rig->collisions->OnTriggerEnter2D(*other);
    EXPECT_EQ(other->GetGameObject().GetComponent<ContactRecorder>()->calls, 0);
    // Neither counter ever goes down, so a zero sum means both are zero.
    EXPECT_EQ(kills + finished, 0);
}
