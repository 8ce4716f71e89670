/*
 * Starts the game through GameBoot::Start() and checks its three outcomes: a full start into a
 * level waiting for the player, a fallback straight to the game scene, and a refusal when that
 * scene is absent too. The first test runs on the real assets, while the others point Resources at
 * a small folder of their own, which has to happen before Start() reads any scene. The captured
 * log is part of each result, because the fallback succeeds and yet must report an error.
 */
#include "game/boot/GameBoot.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "game/app/GameController.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/WayBuilder.h"
#include "game/screens/GamePage.h"
#include "game/screens/PageManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>

namespace {
namespace fs = std::filesystem;

// Each test gets its own data folder, so the kit's analytics log and any
// saved files stay out of the player's real folder.
class GameBootTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::DataFolder::SetPath(_dir.String());
        engine::Screen::SetSize(540, 960);
    }
    // The engine is torn down while the path still points at the temporary folder, so anything
    // saved during shutdown lands there too.
    void TearDown() override {
        EngineTest::TearDown();
        engine::DataFolder::SetPath("");
    }
    // A folder of assets holding only the files given (resource path → JSON text).
    void UseAssets(const std::vector<std::pair<std::string, std::string>>& files) {
        // A resource path such as "scenes/Game" becomes assets/scenes/Game.json under the
        // temporary folder, and the new root is set once the files are written.
        const fs::path root = _dir / "assets";
        for (const auto& [path, text] : files)
            _dir.Write("assets/" + path + ".json", text);
        engine::Resources::SetRoot(root.string());
    }

    testing_support::TempFolder _dir;
};

TEST_F(GameBootTest, LaysTheFirstLevelOfTheRealGameSceneWithoutAnError) {
    ASSERT_TRUE(game::GameBoot::Start());
    // Start() returns before the start-up scene has finished; its fades, the scene change and its
    // unloading take place over these frames.
    StepSeconds(4.0);

    engine::Scene* active = engine::SceneManager::GetActiveScene();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->buildIndex(), game::GameBoot::GAME_SCENE);
    // The start-up scene has done its work and is gone.
    engine::Scene* startup = engine::SceneManager::GetSceneByBuildIndex(game::GameBoot::STARTUP_SCENE);
    // Either answer counts as gone: no scene under that index, or one that is no longer loaded.
    EXPECT_TRUE(startup == nullptr || !startup->isLoaded());

    EXPECT_NE(game::ApplicationObserver::Instance(), nullptr);
    EXPECT_NE(game::GameController::Instance(), nullptr);
    auto* way = engine::World::FindObjectOfType<game::WayBuilder>();
    ASSERT_NE(way, nullptr);
    EXPECT_GE(way->Chunks.size(), 2u);
    EXPECT_NE(way->GetWheel(), nullptr);
    ASSERT_NE(game::PageManager::Instance(), nullptr);
    // The cast gives null both when no page is open and when a different page is, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<game::GamePage*>(game::PageManager::Instance()->OpenedPage()), nullptr);
    EXPECT_FALSE(game::GameController::IsGameStarted());
    // The lambda is called on the spot and runs only if the check fails, putting the first
    // captured error's text into the failure message.
    EXPECT_EQ(engine::Log::ErrorCount(), 0) << "the first error: " << [] {
        for (const auto& line : engine::Log::Captured())
            if (line.level == engine::LogLevel::Error)
                return line.text;
        return std::string();
    }();
}

TEST_F(GameBootTest, OpensTheGameSceneDirectlyWhenTheStartUpSceneIsMissing) {
    UseAssets({{"scenes/Game", R"({"name": "Game", "children": [{"name": "Marker"}]})"}});
    ASSERT_TRUE(game::GameBoot::Start());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "GameBoot: the start-up scene \"scenes/Startup\" is missing or "
                                      "unreadable; opening the game scene directly"));
    // Marker is found without stepping a frame, so the fallback opens the game scene inside
    // Start().
    ASSERT_NE(engine::GameObject::Find("Marker"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), game::GameBoot::GAME_SCENE);
}

TEST_F(GameBootTest, ReportsFailureWhenThereIsNoGameSceneAtAll) {
    // The folder is valid and holds a scene, but neither of the two the boot asks for, so the
    // fallback has nothing to open either.
    UseAssets({{"scenes/Other", R"({"name": "Other"})"}});
    EXPECT_FALSE(game::GameBoot::Start());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "GameBoot: the game scene \"scenes/Game\" is missing or unreadable"));
}

} // namespace
