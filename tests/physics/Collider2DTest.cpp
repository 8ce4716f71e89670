/*
 * Checks who is told of a trigger being entered and how often, and whether colliders stop or pass
 * a ball after they are switched, moved, reshaped or destroyed. Most tests lay a floor, roll a
 * ball along +x towards a box, run fixed steps of 0.02 s, then compare the recorded tags and where
 * the ball ended up. Tests that loop over cases call Reset::All() before they build each scene, so
 * pointers from one round must not be used in the next.
 */
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/physics/Physics2D.h"
#include "tests/physics/PhysicsScene.h"
#include "tests/support/RecordedAsserts.h"

#include <gtest/gtest.h>

using namespace engine;
using physics_test::PhysicsTest;
using physics_test::TriggerRecorder;

namespace {
class Collider2DTest : public PhysicsTest {
protected:
    // A ball rolling along +x from x = 0 at `speed`, with a recorder.
    Rigidbody2D* RollBall(float speed, float x = 0) {
        Rigidbody2D* ball = MakeBall(x);
        ball->SetVelocity({speed, 0});
        // Replaces the pointer from an earlier call, so ballRecorder belongs to the ball made
        // last. It hears only of contacts in later steps.
        ballRecorder = ball->GetGameObject().AddComponent<TriggerRecorder>();
        return ball;
    }
    // Not owned: it belongs to the ball's object and must not be read once that object is
    // destroyed.
    TriggerRecorder* ballRecorder = nullptr;
};

using Tags = std::vector<std::string>;
} // namespace

TEST_F(Collider2DTest, BallRollingIntoFinishTriggerNotifiesEveryComponentOfBothObjectsOnce) {
    MakeFloor();
    Rigidbody2D* ball = RollBall(4);
    // A second recorder on the same object shows that the notice goes to each component and not
    // just to the first.
    auto* second = ball->GetGameObject().AddComponent<TriggerRecorder>();
    BoxCollider2D* finish = MakeBox(5, "Finish", true);
    auto* finishRecorder = finish->GetGameObject().AddComponent<TriggerRecorder>();
    Steps(150); // long enough to roll in and far past

    EXPECT_EQ(ballRecorder->tags, Tags{"Finish"});
    EXPECT_EQ(second->tags, Tags{"Finish"});
    // The box sees the ball's tag, "Wheel", which is not the object's name.
    EXPECT_EQ(finishRecorder->tags, Tags{"Wheel"});
    EXPECT_GT(ball->GetTransform().position().x, 6); // a trigger does not stop the ball
}

TEST_F(Collider2DTest, EnteringAgainAfterLeavingNotifiesAgain) {
    MakeFloor();
    Rigidbody2D* ball = RollBall(4);
    MakeBox(3, "Finish", true);
    Steps(100);
    ASSERT_EQ(ballRecorder->tags.size(), 1u);
    // Only the place is changed. The ball keeps its speed, so it rolls into the box a second time
    // without a new push; y = 0.5 is its radius, which puts it on the floor.
    ball->GetTransform().SetPosition({0, 0.5f, 0});
    Steps(100);
    EXPECT_EQ(ballRecorder->tags, (Tags{"Finish", "Finish"}));
}

TEST_F(Collider2DTest, TriggerSwitchedToSolidStopsTheBallWithoutNotice) {
    MakeFloor();
    Rigidbody2D* ball = RollBall(4);
    BoxCollider2D* hazard = MakeBox(5, "Killer", true);
    // After 0.2 s the ball has moved 0.8 at most, so its front is near 1.3, well short of the
    // box's face at 4.5. The switch thus happens before any contact.
    Steps(10);
    hazard->SetIsTrigger(false);
    Steps(150);
    EXPECT_TRUE(ballRecorder->tags.empty());
    // The box is 1 wide, so its left face is at 4.5; the ball's centre stops one radius earlier,
    // at 4, with 0.05 of tolerance.
    EXPECT_LT(ball->GetTransform().position().x, 4.5f - 0.5f + 0.05f);

    // And back: a trigger again lets the ball roll through, and reports it.
    hazard->SetIsTrigger(true);
    // The solid box has stopped the ball, so it needs a new speed to go on.
    ball->SetVelocity({4, 0});
    Steps(100);
    EXPECT_EQ(ballRecorder->tags, Tags{"Killer"});
    EXPECT_GT(ball->GetTransform().position().x, 6);
}

TEST_F(Collider2DTest, DisabledColliderMakesNoContacts) {
    struct Case {
        bool trigger;
        bool disableObject; // deactivate the object rather than the component
    };
    // Both kinds of box are tried with both ways of disabling. The solid ones matter for the
    // position check, since an enabled one would hold the ball near x = 4.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        Reset::All();
        MakeFloor();
        Rigidbody2D* ball = RollBall(4);
        BoxCollider2D* box = MakeBox(5, "Killer", c.trigger);
        auto* boxRecorder = box->GetGameObject().AddComponent<TriggerRecorder>();
        if (c.disableObject)
            box->GetGameObject().SetActive(false);
        else
            box->SetEnabled(false);
        Steps(150);
        EXPECT_TRUE(ballRecorder->tags.empty());
        EXPECT_TRUE(boxRecorder->tags.empty());
        EXPECT_GT(ball->GetTransform().position().x, 6) << "trigger " << c.trigger;
    }
}

TEST_F(Collider2DTest, StaticColliderFollowsItsObjectToTheNewPlace) {
    enum class Move { Self, Parent, Reparent, Pool };
    for (Move move : {Move::Self, Move::Parent, Move::Reparent, Move::Pool}) {
        Reset::All();
        MakeFloor();
        GameObject* chunk = GameObject::Create("Chunk");
        GameObject* otherChunk = GameObject::Create("OtherChunk");
        otherChunk->transform().SetPosition({7, 0, 0});
        BoxCollider2D* wall = MakeBox(3, "Wall", false, &chunk->transform());
        // Puts the wall into the world at its old place first, so that the moves below act on a
        // collider that is already being simulated.
        Steps(1);
        Transform& t = wall->GetTransform();
        switch (move) {
        case Move::Self:
            t.SetPosition({10, 1, 0});
            break;
        case Move::Parent:
            // The wall's own transform is not touched; it is carried along by its parent from x =
            // 3 to 10.
            chunk->transform().SetPosition({7, 0, 0});
            break;
        case Move::Reparent:
            // With false the wall keeps its local offset of 3, now counted from the new parent at
            // 7, and so lands at 10.
            t.SetParent(&otherChunk->transform(), false);
            break;
        case Move::Pool:
            wall->GetGameObject().SetActive(false);
            // Moved while inactive, as a pooled object is, so the new place has to be picked up
            // when it is switched on again.
            t.SetPosition({10, 1, 0});
            wall->GetGameObject().SetActive(true);
            break;
        }
        // Read from the transform, so one check serves all the moves: a wall at 10 has its left
        // face at 9.5 and holds the ball's centre at 9. A collider left behind at 3 would stop the
        // ball at 2.
        const float expectedLeft = t.position().x - 0.5f;
        Rigidbody2D* ball = RollBall(6);
        Steps(200);
        const float x = ball->GetTransform().position().x;
        EXPECT_NEAR(x, expectedLeft - 0.5f, 0.05f) << "case " << static_cast<int>(move);
    }
}

TEST_F(Collider2DTest, TurnedAndScaledBoxIsMetWhereItStands) {
    MakeFloor();
    BoxCollider2D* wall = MakeBox(5, "Wall", false);
    // A 1 x 2 box stretched to 1 x 4 and turned a quarter: 4 wide along x, 1 high.
    wall->GetTransform().SetEulerAngles({0, 0, 90});
    wall->GetTransform().SetLocalScale({1, 2, 1});
    wall->GetTransform().SetPosition({5, 0.5f, 0});
    Rigidbody2D* ball = RollBall(6);
    Steps(200);
    // 4 wide around x = 5 puts the left face at 3, less the ball's radius of 0.5. Without the turn
    // and scale the ball would stop at 4.
    EXPECT_NEAR(ball->GetTransform().position().x, 3 - 0.5f, 0.05f);
}

TEST_F(Collider2DTest, ResizingOrMovingAnOverlappedTriggerDoesNotEnterAgain) {
    MakeFloor();
    // The ball starts at rest inside the zone, so the one entry is recorded without any rolling.
    Rigidbody2D* ball = RollBall(0, 5);
    BoxCollider2D* zone = MakeBox(5, "Zone", true);
    Steps(5);
    ASSERT_EQ(ballRecorder->tags, Tags{"Zone"});
    auto* circle = ball->GetGameObject().GetComponent<CircleCollider2D>();
    circle->SetRadius(0.48f);
    zone->SetSize({1.5f, 3});
    zone->GetTransform().SetPosition({5.2f, 1, 0});
    // The ball is never outside the zone: in the end it is 1.5 * 1.2 = 1.8 wide around 5.2, from
    // 4.3 to 6.1, with the ball still at 5. A second tag would mean that a change of shape or
    // place was taken for leaving and entering.
    zone->GetTransform().SetLocalScale({1.2f, 1, 1});
    Steps(5);
    EXPECT_EQ(ballRecorder->tags, Tags{"Zone"});
    EXPECT_NEAR(ball->GetTransform().position().y, 0.48f, 0.02f); // the smaller ball settles lower
}

TEST_F(Collider2DTest, HandlerThatDeactivatesOrDestroysTheOtherObjectIsSafe) {
    for (bool destroy : {false, true}) {
        Reset::All();
        MakeFloor();
        Rigidbody2D* ball = RollBall(4);
        auto* later = ball->GetGameObject().AddComponent<TriggerRecorder>();
        BoxCollider2D* pickup = MakeBox(3, "PlusObject", true);
        auto* pickupRecorder = pickup->GetGameObject().AddComponent<TriggerRecorder>();
        Tags order;
        ballRecorder->onEnter = [destroy, &order](Collider2D& other) {
            order.push_back("ball");
            GameObject& o = other.GetGameObject();
            o.SetActive(false);
            if (destroy)
                GameObject::Destroy(&o);
        };
        later->onEnter = [&order](Collider2D&) { order.push_back("later"); };
        pickupRecorder->onEnter = [&order](Collider2D&) { order.push_back("pickup"); };
        Steps(100);
        // The rest of the ball still hears of it; the pickup only if its turn
        // came before it was deactivated.
        const bool pickupFirst = !order.empty() && order.front() == "pickup";
        // Either object may be told first, so both orders pass. Within the ball the order is
        // fixed: ballRecorder was added before later and hears first.
        EXPECT_EQ(order, pickupFirst ? (Tags{"pickup", "ball", "later"}) : (Tags{"ball", "later"}));
        EXPECT_GT(ball->GetTransform().position().x, 4);
    }
}

TEST_F(Collider2DTest, NothingIsDeliveredAboutAnObjectFreedByAnEarlierHandler) {
    // DestroyImmediate inside a handler breaks its contract (a debug build
    // says so); the contacts' walk must survive it all the same.
    const testing_support::RecordedAsserts asserts;
    MakeFloor();
    Rigidbody2D* ball = RollBall(4);
    BoxCollider2D* a = MakeBox(3, "A", true);
    BoxCollider2D* b = MakeBox(3, "B", true); // entered in the same step as A
    bool gone = false;
    int afterGone = 0;
    ballRecorder->onEnter = [&gone, ball](Collider2D&) {
        // Set before the destroy call, because that call frees the recorder holding this lambda;
        // its captures must not be touched afterwards.
        gone = true;
        GameObject::DestroyImmediate(&ball->GetGameObject());
    };
    for (BoxCollider2D* box : {a, b})
        box->GetGameObject().AddComponent<TriggerRecorder>()->onEnter = [&](Collider2D&) {
            // Adds 1 only for a notice that comes after the ball is gone. A box told before that
            // adds 0, which is allowed.
            afterGone += gone;
        };
    Steps(50);
    EXPECT_TRUE(gone);
    EXPECT_EQ(afterGone, 0);
    EXPECT_EQ(asserts.failures().size(), testing_support::RecordedAsserts::Expected(1));
}

TEST_F(Collider2DTest, ColliderOnAChildRidesTheBodyAndReportsToTheBodysObject) {
    // There is no floor here, so gravity would pull the body off its straight path.
    Physics2D::SetGravity({0, 0});
    GameObject* root = GameObject::Create("Body");
    auto* body = root->AddComponent<Rigidbody2D>();
    auto* bodyRecorder = body->GetGameObject().AddComponent<TriggerRecorder>();
    GameObject* sensor = GameObject::Create("Sensor", &body->GetTransform());
    sensor->transform().SetLocalPosition({1, 0, 0});
    auto* sensorCollider = sensor->AddComponent<CircleCollider2D>();
    sensorCollider->SetRadius(0.2f);
    sensorCollider->SetIsTrigger(true);
    auto* sensorRecorder = sensor->AddComponent<TriggerRecorder>();
    EXPECT_EQ(sensorCollider->attachedRigidbody(), body);

    BoxCollider2D* finish = MakeBox(3, "Finish", true);
    // The box is 2 high, so at y = 0.5 it spans -0.5 to 1.5 and lies across the sensor's path
    // along y = 0.
    finish->GetTransform().SetPosition({3, 0.5f, 0});
    body->SetVelocity({2, 0});
    Steps(50);
    // The sensor starts at x = 1 and moves 2 in one second. It reaches the box's face at 2.5 on
    // the way, while the body itself has no collider and only gets as far as 2.
    EXPECT_EQ(sensorRecorder->tags, Tags{"Finish"});
    EXPECT_EQ(bodyRecorder->tags, Tags{"Finish"});

    // Taking the body away leaves the child a static collider.
    GameObject::Destroy(body);
    Steps(1);
    EXPECT_EQ(sensorCollider->attachedRigidbody(), nullptr);
    EXPECT_TRUE(sensorCollider->IsInWorld());
}

TEST_F(Collider2DTest, TriggerMovedOntoARestingBallWakesIt) {
    MakeFloor();
    Rigidbody2D* ball = RollBall(0, 0);
    Steps(200); // long enough for Box2D to put the ball to sleep
    ASSERT_FALSE(ball->IsAwake());
    // Made far from the ball, so that the move below is what brings them together.
    BoxCollider2D* zone = MakeBox(20, "Killer", true);
    Steps(1);
    // Box2D does not update contacts between a sleeping body and a static one, so without waking
    // the ball this overlap would go unnoticed.
    zone->GetTransform().SetPosition({0, 1, 0});
    Steps(2);
    EXPECT_EQ(ballRecorder->tags, Tags{"Killer"});
}

TEST_F(Collider2DTest, NegativeSizesAreRefusedWithAnError) {
    GameObject* o = GameObject::Create("o");
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->SetRadius(-1);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({-2, 3});
    EXPECT_EQ(circle->radius(), 0);
    // Only the negative side becomes 0; the valid 3 is kept.
    EXPECT_EQ(box->size(), Vec2(0, 3));
    EXPECT_EQ(Log::ErrorCount(), 2);
    Steps(1); // degenerate shapes still simulate
}
