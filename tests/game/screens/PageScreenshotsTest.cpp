// Draws every page at rest on the offscreen driver and saves the frames as
// PNG files (in the build's "screenshots" folder) for people to look at; each
// check names the page that must be open and a few pixels only it draws.
#include "engine/core/Rgba.h"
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
#include "game/progress/WonLevel.h"
#include "game/screens/FinishPage.h"
#include "game/screens/GamePage.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/RevivePage.h"
#include "game/screens/RewardPage.h"
#include "tests/game/screens/GameUiFixture.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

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
    struct Probe {
        const char* what;
        int x, y; // in the 540 x 960 frame, y from the top
        const char* colour;
    };
    // Saves the frame and checks a few pixels that only this page draws there.
    void Save(const std::string& name, std::initializer_list<Probe> probes) {
        SaveFrame(name);
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(Renderer::ReadFrame(rgba, width, height));
        for (const Probe& probe : probes) {
            SCOPED_TRACE(name + ": " + probe.what);
            const std::uint8_t* p = &rgba[engine::RgbaOffset(probe.x, height - 1 - probe.y, width)];
            Color expected;
            ASSERT_TRUE(ParseHexColor(probe.colour, expected));
            const Color seen = Color(p[0], p[1], p[2], 255) / 255.0f;
            EXPECT_LT(glm::length(Vec3(seen) - Vec3(expected)), 0.15f)
                << seen.r << " " << seen.g << " " << seen.b;
        }
    }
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
    ASSERT_TRUE(Shown("GamePage"));
    Save("GamePage_Title", {{"the shop control", 245, 765, "#FFA932"}, {"the sky", 20, 900, "#80C7F2"}});
    TapOn("GamePage/Logo/StartArea");
    StepSeconds(0.6);
    Get<Slider>("GamePage/GameInfo/LevelProgress/ProgressBar")->SetValue(0.4f);
    StepFrames(2);
    ASSERT_TRUE(Shown("GamePage"));
    Save("GamePage_Play", {{"the progress bar at 40 %", 150, 165, "#7CFF6B"}});
}

TEST_F(PageScreenshots, FinishPageWithTheBoxFillingAndWithAFullBox) {
    // Each finish page comes from a real win: the win's commit is what the page shows.
    PlayerData::SetCurrentLevel(3);
    BoxRewardController::SetCurrentProgress(10);
    GameController::SetIsGameStarted(true);
    GameController::GameFinished();
    StepSeconds(0.2 + 2.7 + 1.0);
    ASSERT_TRUE(Shown("FinishPage"));
    EXPECT_TRUE(WonLevel::Last().box.hasBox);
    EXPECT_FALSE(WonLevel::Last().box.claimed);
    Save("FinishPage_Filling", {{"the box bar's fill", 200, 698, "#FFC629"},
                                {"the next-gift ribbon", 80, 620, "#1A63B8"},
                                {"the page", 30, 900, "#1C3866"}});
    StepSeconds(1.5);
    EXPECT_TRUE(Find("FinishPage/Content/NextLevelButton")->activeInHierarchy());
    Save("FinishPage_Next", {{"the next control", 170, 830, "#48CB56"}});

    // The next win fills the box: the page offers the claim, and the claim
    // shows the reward that the win unlocked.
    TapOn("FinishPage/Content/NextLevelButton/Visual");
    StepSeconds(1.5);
    ASSERT_TRUE(Shown("GamePage"));
    BoxRewardController::SetCurrentProgress(WonLevel::Last().box.target);
    GameController::SetIsGameStarted(true);
    GameController::GameFinished();
    StepSeconds(0.3 + 2.7 + 1.7 + 0.6 + 0.4);
    ASSERT_TRUE(Shown("FinishPage"));
    ASSERT_TRUE(WonLevel::Last().box.claimed);
    EXPECT_TRUE(RewardManager::IsRewardUnlocked(ChunkType::Coke));
    ASSERT_TRUE(Find("FinishPage/Content/ClaimButton")->activeInHierarchy());
    Save("FinishPage_Claim",
         {{"the claim control", 170, 840, "#FF952F"}, {"the 3D box", 300, 520, "#CE6FFF"}});
    TapOn("FinishPage/Content/ClaimButton/Visual");
    StepSeconds(0.5 + 1.0);
    ASSERT_TRUE(Shown("RewardPage"));
    EXPECT_FALSE(Shown("FinishPage"));
    Save("RewardPage", {{"the reward page", 30, 900, "#502696"}});
}

TEST_F(PageScreenshots, LosePageAndRevivePage) {
    GameController::StartGameplay();
    PageManager::Open<LoosePage>();
    StepSeconds(0.2 + 1.8);
    ASSERT_TRUE(Shown("LoosePage"));
    Save("LoosePage", {{"the page", 30, 600, "#553348"}, {"try again", 160, 790, "#FF9C3A"}});
    GameController::StartGameplay();
    CrystalPickaper::SetCountGemsPickaped(24);
    PageManager::Open<RevivePage>();
    StepSeconds(0.3 + 6.2);
    ASSERT_TRUE(Shown("RevivePage"));
    Save("RevivePage",
         {{"the revive control", 140, 670, "#3EC452"}, {"the timer ring", 300, 330, "#7CFF6B"}});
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
