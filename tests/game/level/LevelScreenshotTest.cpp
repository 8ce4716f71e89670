// Draws level 3 from the shipped content on the offscreen driver, seen from
// above the side of the track, and saves the frame so the track can be
// looked at: every chunk laid end to end from the start gate to the finish.
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/boot/GameBoot.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/BaseChunk.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace game;

namespace {
class LevelScreenshotTest : public testing_support::EngineTest {};
} // namespace

TEST_F(LevelScreenshotTest, LevelThreeShowsItsChunksEndToEnd) {
    engine::RendererOptions options;
    options.headless = true;
    options.width = 1600;
    options.height = 600;
    ASSERT_TRUE(engine::Renderer::Init(options));
    game::GameBoot::RegisterComponents();
    engine::GameObject::Create("Application")->AddComponent<ApplicationObserver>();
    PlayerData::SetCurrentLevel(3);
    engine::GameObject* level = engine::Templates::Instantiate("templates/level/Level");
    ASSERT_NE(level, nullptr);
    auto* generator = level->GetComponent<LevelGenerator>();
    generator->GenerateLeve();
    WayBuilder* way = generator->wayBuilders[0];
    ASSERT_GE(way->Chunks.size(), 3u);

    // Frame the whole run from above one side of the road.
    const engine::Vec3 start = way->StartChunk->GetTransform().position();
    const engine::Vec3 end = way->FinishChunk->NextPoint().position();
    const engine::Vec3 middle = (start + end) * 0.5f;
    const float length = glm::distance(start, end);
    engine::GameObject* eye = engine::GameObject::Create("Overview");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 24;
    camera->backgroundColor = {0.72f, 0.86f, 1.0f, 1};
    eye->transform().SetPosition(middle + engine::Vec3(0, length * 0.42f, -length * 0.95f));
    eye->transform().LookAt(middle);
    for (engine::Camera* other : engine::Camera::allCameras())
        if (other != camera)
            other->SetEnabled(false);
    StepFrames(3);

    // Both ends of the run are on screen, the start gate on the left.
    const engine::Vec3 a = camera->WorldToViewportPoint(start);
    const engine::Vec3 b = camera->WorldToViewportPoint(end);
    EXPECT_GT(a.x, 0.0f);
    EXPECT_LT(a.x, 0.2f);
    EXPECT_GT(b.x, 0.8f);
    EXPECT_LT(b.x, 1.0f);

    const std::filesystem::path dir(ROLLCRUSH_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::Renderer::Screenshot((dir / "Level3.png").string()));
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}
