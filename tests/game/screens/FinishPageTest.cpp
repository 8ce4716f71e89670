#include "game/screens/FinishPage.h"

#include "engine/render/Material.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/GameController.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/BoxRewardController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "game/screens/PageManager.h"
#include "game/widgets/ShowHide.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "tests/game/screens/GameUiFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// The finish page over a catalogue of Coke (locked) and Toothpaste
// (unlocked), with the box list given.
class FinishPageTest : public screens_test::GameUiTest {
protected:
    void Configure() override {
        RewardConfig toothpaste;
        toothpaste.Key = ChunkType::Toothpaste;
        toothpaste.IsUnlock = true;
        RewardConfig coke;
        coke.Key = ChunkType::Coke;
        RewardsConfig config;
        config._allRewards = {toothpaste, coke};
        config._boxRewardses = {{ChunkType::Coke, 40}};
        RewardsConfig::SetInstance(std::move(config));
    }
    // Wins `level` with this box list and progress: the game flow stores the
    // win and opens the finish page.
    void Open(std::vector<BoxRewards> boxes, int progress, int level = 1) {
        BoxRewardController::Init(std::move(boxes));
        BoxRewardController::SetCurrentProgress(progress);
        PlayerData::SetCurrentLevel(level);
        StartInterface();
        StepSeconds(0.6);
        GameController::GameFinished();
        // The game page's close takes 0.2 s; the finish page's clock starts then.
        StepSeconds(0.2);
        ASSERT_TRUE(Shown("FinishPage"));
    }
    ButtonScript* Next() const { return Get<ButtonScript>("FinishPage/Content/NextLevelButton"); }
    ButtonScript* Claim() const { return Get<ButtonScript>("FinishPage/Content/ClaimButton"); }
    bool Active(const std::string& path) const { return Find(path)->activeSelf(); }
};

} // namespace

// The win is one commit, made before the page shows it: the crystals, the
// box step, both level numbers. The page itself saves nothing, so a quit on
// it never finds the level unpaid or pays it again.
TEST_F(FinishPageTest, TheWinIsStoredInOneCommitBeforeThePageShowsItAndThePageSavesNothing) {
    testing_support::TempFolder folder;
    ASSERT_TRUE(PlayerStorage::Open((folder / "player.db").string()));
    PlayerData::SetCountСrystals(100);
    CrystalPickaper::SetCountGemsPickaped(7);
    BoxRewardController::Init({{ChunkType::Coke, 40}});
    BoxRewardController::SetCurrentProgress(0);
    StartInterface();
    StepSeconds(0.6);
    const int commits = PlayerStorage::CommitCount();
    GameController::GameFinished();
    EXPECT_EQ(PlayerStorage::CommitCount(), commits + 1) << "one commit for the whole win";
    EXPECT_EQ(PlayerData::CountСrystals(), 107);
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);
    EXPECT_EQ(PlayerStorage::GetInt("\u0421rystal", -1), 107);
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex", -1), 2);
    EXPECT_EQ(PlayerStorage::GetInt("AnalyticsLevelIndex", -1), 2);
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 10);
    const int afterWin = PlayerStorage::CommitCount();
    StepSeconds(0.2 + 2.7 + 1.7 + 0.35);
    ASSERT_TRUE(Next()->IsEnabled());
    EXPECT_EQ(PlayerStorage::CommitCount(), afterWin) << "the finish page saved on its own";
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 10);
    PlayerStorage::Close();
}

TEST_F(FinishPageTest, WithNoBoxLeftTheNextLevelButtonComesIn2Point7SecondsAfterOpening) {
    Open({{ChunkType::Toothpaste, 40}}, 0);
    EXPECT_FALSE(Active("FinishPage/Content/BoxProgress"));
    StepSeconds(2.65);
    EXPECT_FALSE(Active("FinishPage/Content/NextLevelButton"));
    StepSeconds(0.1);
    EXPECT_TRUE(Active("FinishPage/Content/NextLevelButton"));
    EXPECT_FALSE(Active("FinishPage/Content/ClaimButton"));
    EXPECT_FALSE(Next()->IsEnabled());
    StepSeconds(0.35);
    EXPECT_TRUE(Next()->IsEnabled());
    // No ribbon for a box that does not exist.
    EXPECT_FALSE(Get<ShowHide>("FinishPage/Content/RibbonReward")->IsShow);
    EXPECT_FALSE(Get<ShowHide>("FinishPage/Content/RibbonNotReward")->IsShow);
    EXPECT_TRUE(Get<ShowHide>("FinishPage/Content/LevelIndicator")->IsShow);
}

TEST_F(FinishPageTest, ABoxNotYetFullFillsTheBarAndTheNextLevelButtonMovesOnOnce) {
    Open({{ChunkType::Coke, 40}}, 10, 2);
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 20);
    StepSeconds(2.7 + 1.7 + 0.35);
    ASSERT_TRUE(Next()->IsEnabled());
    EXPECT_TRUE(Get<ShowHide>("FinishPage/Content/RibbonNotReward")->IsShow);
    int nextLevels = 0;
    auto watch = Connect(GameController::HideParticles, [&] { ++nextLevels; });
    TapOn("FinishPage/Content/NextLevelButton/Visual");
    TapOn("FinishPage/Content/NextLevelButton/Visual");
    Get<FinishPage>("FinishPage")->NextLevelButtonClick();
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 20);
    // From level 2 on the interstitial is asked for; with none available the game goes on at once.
    EXPECT_EQ(nextLevels, 1);
    EXPECT_EQ(PlayerData::CurrentLevel(), 3);
}

TEST_F(FinishPageTest, AFullBoxIsClaimedWithTheWinAndOffersOnlyTheClaimWhichOpensTheRewardPage) {
    Open({{ChunkType::Coke, 40}}, 20);
    // The win claimed it: stored before the page shows the box.
    EXPECT_TRUE(RewardManager::IsRewardUnlocked(ChunkType::Coke));
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 0);
    // Box step at 2.7 s, bar run 1.7 s, box reveal 0.6 s, claim appear 0.3 s.
    bool nextEverVisible = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        StepFrames(1);
        nextEverVisible =
            nextEverVisible || Get<CanvasGroup>("FinishPage/Content/NextLevelButton")->alpha() > 0;
    }
    EXPECT_FALSE(nextEverVisible);
    EXPECT_FALSE(Active("FinishPage/Content/NextLevelButton"));
    ASSERT_TRUE(Claim()->IsEnabled());
    EXPECT_TRUE(Active("FinishPage/Content/Box3D"));
    EXPECT_TRUE(Get<ShowHide>("FinishPage/Content/RibbonReward")->IsShow);
    TapOn("FinishPage/Content/ClaimButton/Visual");
    EXPECT_TRUE(RewardManager::IsRewardUnlocked(ChunkType::Coke));
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 0);
    StepSeconds(0.6);
    EXPECT_FALSE(Shown("FinishPage"));
    EXPECT_TRUE(Shown("RewardPage"));
}

TEST_F(FinishPageTest, OnTheFirstLevelTheRatingPromptIsAskedForAndTheNextLevelStartsAtOnce) {
    Open({{ChunkType::Toothpaste, 40}}, 0);
    StepSeconds(3.1);
    ASSERT_EQ(PlayerData::CurrentLevel(), 2);
    TapOn("FinishPage/Content/NextLevelButton/Visual");
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
    StepSeconds(0.6);
    EXPECT_TRUE(Shown("GamePage"));
}

TEST_F(FinishPageTest, TheRewardPageShowsThePreviewAndItsNextControlMovesOnOnce) {
    Open({{ChunkType::Coke, 10}}, 0);
    StepSeconds(2.7 + 1.7 + 0.6 + 0.35);
    TapOn("FinishPage/Content/ClaimButton/Visual");
    StepSeconds(0.5 + 0.6);
    ASSERT_TRUE(Shown("RewardPage"));
    // The next control comes in once the intro has played (0.5 s) and it has grown in (0.3 s).
    int nextLevels = 0;
    auto watch = Connect(GameController::HideParticles, [&] { ++nextLevels; });
    TapOn("RewardPage/Content/NextButton/Visual");
    EXPECT_EQ(nextLevels, 0) << "a tap before the next control is in does nothing";
    StepSeconds(0.25);
    GameObject* previewCamera = _previews->transform().Find("Rewards/Camera")
                                    ? &_previews->transform().Find("Rewards/Camera")->GetGameObject()
                                    : nullptr;
    ASSERT_NE(previewCamera, nullptr);
    EXPECT_TRUE(previewCamera->activeSelf());
    EXPECT_TRUE(_previews->transform().Find("Rewards/Reward")->GetGameObject().activeSelf());
    EXPECT_NEAR(Find("RewardPage/Content/Boots")->transform().localScale().x, 1, 1e-4f);
    TapOn("RewardPage/Content/NextButton/Visual");
    TapOn("RewardPage/Content/NextButton/Visual");
    EXPECT_EQ(nextLevels, 1);
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
    // The claim emptied the bar; moving on from the reward page does not count the level.
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 0);
    StepSeconds(0.3);
    EXPECT_FALSE(Shown("RewardPage"));
    EXPECT_FALSE(previewCamera->activeSelf());
}

// The claim closes the page into the reward with the whole 3D box, ribbon
// and all, bursting into white (the ribbon stayed gold and filled the screen
// as a jagged band); the next full box shows the ribbon in its own colours.
TEST_F(FinishPageTest, TheBoxAndItsRibbonBurstIntoWhiteAndTheRibbonGetsItsColoursBack) {
    const auto ribbon = Material::Load("materials/ui/PreviewRibbon");
    ASSERT_NE(ribbon, nullptr);
    const Color gold = ribbon->GetColor("_ToonColor");
    const Color glow = ribbon->GetColor("_Intensity");
    ASSERT_NE(gold, Color(1, 1, 1, 1));
    Open({{ChunkType::Coke, 10}, {ChunkType::Cup, 10}}, 0);
    StepSeconds(2.7 + 1.7 + 0.6 + 0.35);
    TapOn("FinishPage/Content/ClaimButton/Visual");
    StepSeconds(0.5);
    for (const char* property : {"_ToonColor", "_Intensity"}) {
        const Color c = ribbon->GetColor(property);
        EXPECT_NEAR(c.r + c.g + c.b, 3, 1e-3f) << property;
    }
    StepSeconds(0.1);
    ASSERT_TRUE(Shown("RewardPage"));
    StepSeconds(1.0);
    TapOn("RewardPage/Content/NextButton/Visual");
    StepSeconds(0.6);
    ASSERT_TRUE(Shown("GamePage"));
    GameController::GameFinished();
    StepSeconds(0.3 + 2.7 + 1.7 + 0.6 + 0.35);
    ASSERT_TRUE(Find("FinishPage/Content/Box3D")->activeSelf());
    EXPECT_EQ(ribbon->GetColor("_ToonColor"), gold);
    EXPECT_EQ(ribbon->GetColor("_Intensity"), glow);
}
