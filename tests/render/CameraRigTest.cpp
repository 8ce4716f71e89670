/*
 * Steps frames over a CameraRig and checks that it carries its own object to the target's position
 * plus followOffset, gradually with damping and at once without it. The rig keeps its place once
 * the target is destroyed.
 */
#include "engine/render/CameraRig.h"

#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class CameraRigTest : public testing_support::EngineTest {};
} // namespace

// Rigs move in every frame's render phase even when nothing is drawn.
TEST_F(CameraRigTest, FollowsWithDampingAndLooksAtItsTarget) {
    GameObject* target = GameObject::Create("Wheel");
    target->transform().SetPosition({10, 0, 0});
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* rig = cameraObject->AddComponent<CameraRig>();
    rig->followOffset = Vec3(0, 2, -6);
    rig->positionDamping = 0.5f;
    rig->SetTarget(target);
    StepFrames(1);
    const Vec3 goal(10, 2, -6);
    const float afterOne = glm::distance(cameraObject->transform().position(), goal);
    // The goal is the target at (10, 0, 0) plus the offset (0, 2, -6). From the origin that is
    // about 11.8 units away, so more than 9 must remain after one frame.
    EXPECT_GT(afterOne, 9.0f) << "one frame closes only a little of the gap";
    StepSeconds(4);
    EXPECT_NEAR(glm::distance(cameraObject->transform().position(), goal), 0, 0.01f);
    // Both vectors have unit length, so their dot product reaches 1 only when the camera faces the
    // target.
    const Vec3 toTarget =
        glm::normalize(target->transform().position() - cameraObject->transform().position());
    EXPECT_NEAR(glm::dot(cameraObject->transform().forward(), toTarget), 1, 1e-4f);
}

TEST_F(CameraRigTest, ZeroDampingSnapsAndADestroyedTargetIsDropped) {
    GameObject* target = GameObject::Create("Wheel");
    target->transform().SetPosition({0, 0, 5});
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* rig = cameraObject->AddComponent<CameraRig>();
    rig->followOffset = Vec3(0, 0, -5);
    rig->positionDamping = 0;
    rig->SetTarget(target);
    StepFrames(1);
    EXPECT_NEAR(glm::distance(cameraObject->transform().position(), Vec3(0, 0, 0)), 0, 1e-5f);
    GameObject::Destroy(target);
    // Frames must run after Destroy before the rig is asked for its target.
    StepFrames(2);
    EXPECT_EQ(rig->follow(), nullptr);
    EXPECT_NEAR(glm::distance(cameraObject->transform().position(), Vec3(0, 0, 0)), 0, 1e-5f);
}
