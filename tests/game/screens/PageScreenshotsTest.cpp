// Draws every page at rest on the offscreen driver and saves the frames as
// PNG files (in the build's "screenshots" folder) for people to look at; the
// checks only make sure each page really drew something of its own.
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/BoxRewardController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "game/screens/FinishPage.h"
#include "game/screens/GamePage.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/RevivePage.h"
#include "game/screens/RewardPage.h"
#include "tests/game/screens/GameUiFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

void SaveFrame(const std::string& name) {
    screens_test::SaveFrame(SCREENSHOT_DIR, name);
}

class PageScreenshots : public screens_test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        screens_test::StartScreenshotRenderer();
        PlayerData::SetCountСrystals(1250);
        StartInterface();
        StepSeconds(0.6);
    }
    void Configure() override {
        RewardConfig toothpaste;
        toothpaste.Key = ChunkType::Toothpaste;
        toothpaste.IsUnlock = true;
        RewardConfig coke;
        coke.Key = ChunkType::Coke;
        coke.Mesh = "meshes/objects/Coke";
        coke.Material = "materials/level/CokeRed";
        RewardsConfig config;
        config._allRewards = {toothpaste, coke};
        config._boxRewardses = {{ChunkType::Coke, 40}};
        RewardsConfig::SetInstance(std::move(config));
    }
    void Save(const std::string& name) { SaveFrame(name); }
};

// The reward page with the game's own reward catalogue. Only the frames that
// are saved are drawn: the renderer starts for each one and stops after it.
class RewardPageScreenshots : public screens_test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        StartInterface();
        StepSeconds(0.6);
    }
    void Shoot(const std::string& name) {
        GameObject* sky = screens_test::StartScreenshotRenderer();
        StepFrames(1);
        SaveFrame(name);
        GameObject::DestroyImmediate(sky);
        Renderer::Shutdown();
    }
};

} // namespace

TEST_F(PageScreenshots, GamePageBeforeAndDuringPlay) {
    StepSeconds(1.2);
    Save("GamePage_Title");
    TapOn("GamePage/Logo/StartArea");
    StepSeconds(0.6);
    Get<Slider>("GamePage/GameInfo/LevelProgress/ProgressBar")->SetValue(0.4f);
    StepFrames(2);
    Save("GamePage_Play");
}

TEST_F(PageScreenshots, FinishPageWithTheBoxFillingAndWithAFullBox) {
    PlayerData::SetCurrentLevel(3);
    BoxRewardController::SetCurrentProgress(10);
    GameController::SetIsGameStarted(false);
    PageManager::Open<FinishPage>();
    StepSeconds(0.2 + 2.7 + 1.0);
    Save("FinishPage_Filling");
    StepSeconds(1.5);
    Save("FinishPage_Next");
    BoxRewardController::SetCurrentProgress(20);
    PageManager::Open<LoosePage>();
    StepSeconds(1.0);
    PageManager::Open<FinishPage>();
    StepSeconds(0.3 + 2.7 + 1.7 + 0.6 + 0.4);
    Save("FinishPage_Claim");
    TapOn("FinishPage/Content/ClaimButton/Visual");
    StepSeconds(0.5 + 1.0);
    Save("RewardPage");
}

TEST_F(PageScreenshots, LosePageAndRevivePage) {
    GameController::StartGameplay();
    PageManager::Open<LoosePage>();
    StepSeconds(0.2 + 1.8);
    Save("LoosePage");
    GameController::StartGameplay();
    CrystalPickaper::SetCountGemsPickaped(24);
    PageManager::Open<RevivePage>();
    StepSeconds(0.3 + 6.2);
    Save("RevivePage");
}

// Every box reward claimed in turn, as on the finish page: the reward page
// shows each in its own look, the one it has in the level.
TEST_F(RewardPageScreenshots, EachBoxRewardInItsLevelLook) {
    for (const auto& box : RewardsConfig::GetBoxRewards()) {
        ASSERT_EQ(BoxRewardController::FindReward()->Key, box.Key);
        BoxRewardController::SetCurrentProgress(box.CountLevelsToOpen);
        BoxRewardController::ClaimReward();
        ASSERT_TRUE(RewardManager::IsRewardUnlocked(box.Key));
        PageManager::Open<RewardPage>();
        StepSeconds(0.25 + 1.0);
        ASSERT_TRUE(Shown("RewardPage"));
        // The page names the new item, inside its label.
        auto* name = Get<Text>("RewardPage/Content/ItemName");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->GetGameObject().activeSelf());
        EXPECT_FALSE(name->text().empty()) << ChunkTypeName(box.Key);
        EXPECT_LE(name->preferredWidth(), name->rectTransform()->rect().width) << name->text();
        Shoot("RewardPage_" + ChunkTypeName(box.Key));
        PageManager::Open<GamePage>();
        StepSeconds(0.5);
    }
}
