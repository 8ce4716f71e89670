#include "game/wheel/WheelModel.h"

#include "engine/physics/Physics2D.h"
#include "tests/game/wheel/WheelRig.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The wheel rig with its model's tyre turned by a WheelModel, in a world
// without gravity; the wheel is moved along the road by hand.
class WheelModelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics2D::SetGravity({0, 0});
        rig = std::make_unique<wheel_tests::WheelRig>(0.5f);
        tyre = &engine::GameObject::Create("Tyre", rig->model)->transform();
        model = rig->model->GetGameObject().AddComponent<WheelModel>();
        model->SetParts(rig->body, tyre);
        StepFrames(1);
    }

    // Moves the wheel `distance` along the road in `frames` even frames.
    void Roll(float distance, int frames) {
        for (int i = 0; i < frames; ++i) {
            const engine::Vec3 at = rig->root->transform().position();
            rig->root->transform().SetPosition(at +
                                               engine::Vec3(distance / static_cast<float>(frames), 0, 0));
            StepFrames(1);
        }
    }

    std::unique_ptr<wheel_tests::WheelRig> rig;
    engine::Transform* tyre = nullptr;
    WheelModel* model = nullptr;
};

} // namespace

// The tyre turns by the way travelled, whatever the body's own spin: a
// quarter of the circumference forwards is a quarter turn clockwise.
TEST_F(WheelModelTest, TheTyreTurnsByTheWayTravelled) {
    const float quarter = 2 * engine::math::PI * 0.5f / 4;
    rig->body->SetAngularVelocity(0);
    Roll(quarter, 10);
    EXPECT_NEAR(model->TyreAngle(), -90.0f, 0.1f);
    EXPECT_NEAR(glm::degrees(glm::angle(tyre->localRotation())), 90.0f, 0.1f);
    Roll(-2 * quarter, 10);
    EXPECT_NEAR(model->TyreAngle(), 90.0f, 0.1f);
}

TEST_F(WheelModelTest, AFrozenBodyOrAWheelPutSomewhereLeavesTheTyreAsItIs) {
    Roll(0.3f, 3);
    const float before = model->TyreAngle();
    rig->body->SetFreezeRotation(true); // the death pose
    Roll(0.5f, 5);
    EXPECT_FLOAT_EQ(model->TyreAngle(), before);
    rig->body->SetFreezeRotation(false);
    Roll(40.0f, 1); // a new level's spawn point
    EXPECT_FLOAT_EQ(model->TyreAngle(), before);
}
