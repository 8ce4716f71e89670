#include "game/camera/CameraFeedback.h"

#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "game/app/GameController.h"
#include "game/camera/CameraShaker.h"
#include "game/objects/crush/Crush.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <cmath>

namespace {

class CameraFeedbackTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Starting play writes a report to the data folder: keep it out of the player's.
        engine::DataFolder::SetPath(_dir.String());
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        shaker = camera->AddComponent<game::CameraShaker>();
        shaker->SetStepPreset({0.16f, engine::Vec3(0, -0.12f, 0.1f), 8, 0.6f});
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        rig->SetActive(false);
        rig->AddComponent<game::CameraFeedback>()->_shaker = shaker;
        rig->SetActive(true);
        crush = engine::GameObject::Create("Can")->AddComponent<game::Crush>();
        game::GameController::SetIsGameStarted(true);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::DataFolder::SetPath("");
    }
    float Offset() const { return glm::length(shaker->GetTransform().localPosition()); }

    testing_support::TempFolder _dir;
    game::CameraShaker* shaker = nullptr;
    game::Crush* crush = nullptr;
};

// A row of crushes, one every frame, punches the camera again and again; each
// punch starts from the camera's place, so it never wanders off.
TEST_F(CameraFeedbackTest, ARowOfCrushesPunchesAndTheCameraComesBackToItsPlace) {
    float largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        game::Crush::AnyCrushed.Raise(*crush);
        StepFrames(1);
        largest = std::max(largest, Offset());
    }
    EXPECT_GT(largest, 0.01f);
    StepSeconds(0.5);
    EXPECT_LT(Offset(), 1e-5f);
}

TEST_F(CameraFeedbackTest, CrushesOutsidePlayLeaveTheCameraStill) {
    game::GameController::SetIsGameStarted(false);
    for (int frame = 0; frame < 10; ++frame) {
        game::Crush::AnyCrushed.Raise(*crush);
        StepFrames(1);
        EXPECT_EQ(Offset(), 0.0f);
    }
}

} // namespace
