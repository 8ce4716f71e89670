/*
 * Checks how Rigidbody2D turns forces, impulses, spin and moves of its transform into motion, and
 * what it ignores. The tests set a body up, run fixed steps and compare the result with a value
 * worked out by hand. Most switch gravity off so that only the tested effect changes the speed.
 * The force test calls Physics2D::Simulate itself to control the pushes before each step, while
 * the others go through the frame loop.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "tests/physics/PhysicsScene.h"

#include <gtest/gtest.h>

using namespace engine;
using physics_test::PhysicsTest;

namespace {
class Rigidbody2DTest : public PhysicsTest {};

struct ForceCase {
    float mass;
    float force;
    int pushesPerStep; // pushes added in frames before each step
    int steps;
};
} // namespace

// A continuous force changes the velocity by force / mass per second of
// simulation; several pushes before one step add up, and each push acts on
// the next step only.
TEST_F(Rigidbody2DTest, ForceReachesTheSpeedTheForceLawPredicts) {
    Physics2D::SetGravity({0, 0});
    // With a fixed step of 0.02 s the expected speeds are 10, 2.5 and 9; the last is 30 * 3 / 2 *
    // 0.02 * 10.
    for (const ForceCase c : {ForceCase{1, 10, 1, 50}, ForceCase{4, 10, 1, 50}, ForceCase{2, 30, 3, 10}}) {
        GameObject* o = GameObject::Create("Body");
        o->AddComponent<CircleCollider2D>();
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetMass(c.mass);
        body->SetAngularDamping(0);
        for (int s = 0; s < c.steps; ++s) {
            for (int p = 0; p < c.pushesPerStep; ++p)
                body->AddForce({c.force, 0});
            Physics2D::Simulate(Time::fixedDeltaTime());
        }
        const float expected = c.force * static_cast<float>(c.pushesPerStep) / c.mass *
                               Time::fixedDeltaTime() * static_cast<float>(c.steps);
        EXPECT_NEAR(body->velocity().x, expected, 1e-4f) << "mass " << c.mass;
        // No pushes: the speed is kept, the force does not linger.
        Physics2D::Simulate(Time::fixedDeltaTime());
        EXPECT_NEAR(body->velocity().x, expected, 1e-4f);
        // The cases share one world without a reset, so each body is removed before the next is
        // made.
        GameObject::DestroyImmediate(o);
    }
}

TEST_F(Rigidbody2DTest, FrameLoopStepsBodiesAndWritesTheTransformBack) {
    Rigidbody2D* body = MakeBall(0);
    body->GetTransform().SetPosition({0, 10, 3});
    StepFrames(50, 0.02); // one second of free fall
    const Vec3 p = body->GetTransform().position();
    // The exact fall is 4.905, but Box2D updates the speed before the position in each step, so 50
    // steps fall about 5.0. The tolerance of 0.15 covers that difference.
    EXPECT_NEAR(p.y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(p.z, 3); // depth is the object's own
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.01f);
}

TEST_F(Rigidbody2DTest, FreezeRotationStopsSpinningAndUnfreezeAllowsIt) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* body = MakeBall(0);
    body->SetAngularDamping(0);
    body->SetAngularVelocity(180);
    Steps(25);
    // 25 steps are 0.5 s, and 180 degrees per second for that long gives 90.
    EXPECT_NEAR(body->GetTransform().eulerAngles().z, 90, 0.5f);

    body->SetFreezeRotation(true);
    EXPECT_EQ(body->angularVelocity(), 0);
    body->AddForce({0, 0});
    // A spin set while rotation is frozen must be dropped and not kept for later.
    body->SetAngularVelocity(500);
    Steps(25);
    EXPECT_NEAR(body->GetTransform().eulerAngles().z, 90, 0.01f);
    EXPECT_EQ(body->angularVelocity(), 0);

    body->SetFreezeRotation(false);
    body->SetAngularVelocity(180);
    Steps(25);
    // 90 from before the freeze plus 90 now: the frozen half second added nothing.
    EXPECT_NEAR(body->GetTransform().eulerAngles().z, 180, 0.5f);
}

TEST_F(Rigidbody2DTest, RollingTurnsOnlyAboutZAndKeepsTheOtherAxes) {
    MakeFloor();
    Rigidbody2D* body = MakeBall(0);
    // A model tilted about y still rolls about the physics plane's normal.
    body->GetTransform().SetEulerAngles({0, 30, 0});
    // No spin is given; it has to come from friction with the floor.
    body->SetVelocity({3, 0});
    Steps(10);
    const Vec3 e = body->GetTransform().eulerAngles();
    EXPECT_NEAR(e.y, 30, 0.01f);
    // Turning clockwise lowers z, and DeltaAngle takes the short way back to 0, so both 340 and
    // -20 count as 20.
    EXPECT_GT(math::DeltaAngle(e.z, 0), 10); // rolling forwards turns clockwise
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBody) {
    Rigidbody2D* body = MakeBall(0);
    Physics2D::SetGravity({0, 0});
    // Lets the body take part in a step at its old place before it is moved.
    Steps(1);
    GameObject* parent = GameObject::Create("Spawn");
    parent->transform().SetPosition({20, 5, 0});
    body->GetTransform().SetParent(&parent->transform(), false);
    body->GetTransform().SetLocalPosition({1, 0, 0});
    Steps(1);
    // The parent's 20 plus the local 1. Body and transform must agree, so the step may not write
    // the old place back.
    EXPECT_NEAR(body->position().x, 21, 1e-4f);
    EXPECT_NEAR(body->position().y, 5, 1e-4f);
    EXPECT_NEAR(body->GetTransform().position().x, 21, 1e-4f);
}

TEST_F(Rigidbody2DTest, DeactivatedBodyLeavesTheWorldAndResumesOnReactivation) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* body = MakeBall(0);
    body->SetVelocity({2, 0});
    Steps(10);
    const float x = body->GetTransform().position().x;
    body->GetGameObject().SetActive(false);
    body->AddForce({1000, 0}); // ignored while out of the world
    Steps(10);
    EXPECT_FLOAT_EQ(body->GetTransform().position().x, x);
    body->GetGameObject().SetActive(true);
    Steps(10);
    // 10 steps are 0.2 s, so the body moves on by 0.4 from where it was switched off.
    EXPECT_NEAR(body->GetTransform().position().x, x + 2 * 0.2f, 1e-3f);
    // The old speed survives, and the push of 1000 was not saved up.
    EXPECT_NEAR(body->velocity().x, 2, 1e-4f);
}

TEST_F(Rigidbody2DTest, MassIsTheBodysOwnAndBadMassIsRefused) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* body = MakeBall(0);
    body->GetGameObject().GetComponent<CircleCollider2D>()->SetRadius(3); // area does not change mass
    body->SetMass(2);
    body->SetMass(-1);
    EXPECT_EQ(body->mass(), 2);
    EXPECT_EQ(Log::ErrorCount(), 1);
    body->AddForce({4, 0}, ForceMode2D::Impulse);
    Steps(1);
    // An impulse changes the speed by 4 / 2 = 2 at once; as a continuous force it would add only
    // 0.04 in one step.
    EXPECT_NEAR(body->velocity().x, 2, 1e-4f);
}
