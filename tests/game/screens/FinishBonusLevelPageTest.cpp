/*
 * Drives the page that ends a bonus level and checks two balances against each other: the one
 * PlayerData stores and the one the crystal counters show. OpenWith plays a win and opens the
 * page, then each test steps time, taps or calls the page's handlers, and reads both balances. The
 * stored balance moves as soon as crystals are earned, while the shown one catches up as they fly,
 * so the order of steps and checks matters.
 */
#include "game/screens/FinishBonusLevelPage.h"

#include "engine/storage/PlayerStorage.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/kit/Tarvo.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/screens/GamePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/chestroom/ChestRoomPage.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "tests/game/screens/GameUiFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using namespace game;
using engine::PlayerStorage;

namespace {

constexpr const char* X5 = "FinishBonusLevelPage/Content/Middle/ClaimX5Button";
constexpr const char* CLAIM = "FinishBonusLevelPage/Content/Down/ClaimButton";
constexpr const char* COUNTER = "FinishBonusLevelPage/Content/BonusPanel/Collected/Count";

class FinishBonusLevelPageTest : public screens_test::GameUiTest {
protected:
    // The pickup count and the balance of 500 must be set before StoreWin, which pays one onto the
    // other: with 8 collected the stored balance becomes 508. The interface has to be started
    // first, since the pages are registered on its first frame.
    void OpenWith(int collected, TarvoMode ads) {
        Tarvo::SetMode(ads);
        StartInterface();
        StepSeconds(0.6);
        GameController::StartGameplay();
        CrystalPickaper::SetCountGemsPickaped(collected);
        // The С in this method's name is the Cyrillic letter, as in CountСrystals below; the name
        // typed with a Latin C does not match.
        PlayerData::SetCountСrystals(500);
        GameController::SetIsGameStarted(false);
        // The win of a bonus level, as the game flow stores it.
        GameController::StoreWin(true);
        PageManager::Open<FinishBonusLevelPage>();
        StepSeconds(0.2);
        ASSERT_TRUE(Shown("FinishBonusLevelPage"));
        // Connected after the page has opened, so _totals holds only what the counters show from
        // then on.
        _shown = Connect(PlayerData::ShownCrystalsChanged, [this](int total) { _totals.push_back(total); });
    }
    // Needs both halves, because a button can be on screen and still not enabled. The path must
    // lead to an object with a ButtonScript; neither lookup is checked for null.
    bool Tappable(const char* path) const {
        return Find(path)->activeInHierarchy() && Get<ButtonScript>(path)->IsEnabled();
    }
    std::string Counter() const { return Get<Text>(COUNTER)->text(); }

    ScopedConnection _shown;
    // The balances the crystal counters showed, in order.
    std::vector<int> _totals;
};

} // namespace

TEST_F(FinishBonusLevelPageTest, TheFiveFoldControlComesFirstThePlainClaimOneSecondLater) {
    // OpenWith has already stepped 0.2 s with the page open, so the three rounds of checks fall at
    // about 0.2, 1.2 and 2.2 s.
    OpenWith(8, TarvoMode::None);
    EXPECT_EQ(Counter(), "8");
    EXPECT_FALSE(Tappable(X5));
    EXPECT_FALSE(Tappable(CLAIM));
    StepSeconds(1.0);
    EXPECT_TRUE(Tappable(X5));
    EXPECT_FALSE(Tappable(CLAIM));
    StepSeconds(1.0);
    EXPECT_TRUE(Tappable(CLAIM));
    // The win paid the level's crystals once; the counters show them as they fly in.
    EXPECT_EQ(PlayerData::CountСrystals(), 508);
    // The default of -1 tells a key that was never written from a stored balance of 0.
    EXPECT_EQ(PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY, -1), 508);
    EXPECT_EQ(PlayerData::ShownCrystals(), 500);
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
}

// The video's extra 80 is stored the moment it is earned; 20 crystals then
// count up to 100 over a second, and 10 crystals fly, each showing 10 more.
TEST_F(FinishBonusLevelPageTest, AWatchedVideoStoresTheExtraAtOnceThenCountsUpAndFliesTenOfTen) {
    // The win pays 20 onto 500, and the video adds four times 20 more: 520 + 80 = 600.
    OpenWith(20, TarvoMode::Instant);
    StepSeconds(2.0);
    int nextLevels = 0;
    auto watch = Connect(GameController::HideParticles, [&] { ++nextLevels; });
    TapOn(std::string(X5) + "/Visual");
    // Read before time is stepped on, so a payment that waited for the count or the flight would
    // fail here.
    EXPECT_EQ(PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY, -1), 600);
    StepSeconds(0.5);
    EXPECT_FALSE(Tappable(X5));
    EXPECT_FALSE(Tappable(CLAIM));
    const int midway = std::stoi(Counter());
    EXPECT_GT(midway, 20);
    EXPECT_LT(midway, 100);
    StepSeconds(0.6);
    EXPECT_EQ(Counter(), "0") << "the counter empties as the crystals take off";
    StepSeconds(1.5);
    // The size is asserted first because the loop alone would pass on an empty list. The totals
    // run from 510 to 600, so the last crystal brings the shown balance level with the stored one.
    ASSERT_EQ(_totals.size(), 10u);
    for (std::size_t i = 0; i < _totals.size(); ++i)
        EXPECT_EQ(_totals[i], 510 + 10 * static_cast<int>(i));
    EXPECT_EQ(PlayerData::CountСrystals(), 600);
    EXPECT_EQ(nextLevels, 1) << "the next level is started once";
    StepSeconds(1.0);
    EXPECT_FALSE(Shown("FinishBonusLevelPage"));
    EXPECT_TRUE(Shown("GamePage"));
}

TEST_F(FinishBonusLevelPageTest, AnUnwatchedVideoLeavesBothControlsAndASecondTapAsksAgain) {
    OpenWith(6, TarvoMode::None);
    StepSeconds(2.0);
    TapOn(std::string(X5) + "/Visual");
    StepSeconds(0.2);
    EXPECT_TRUE(Tappable(X5));
    EXPECT_TRUE(Tappable(CLAIM));
    EXPECT_EQ(Counter(), "6");
    TapOn(std::string(X5) + "/Visual");
    StepSeconds(0.2);
    // One request for each tap shows that the first refusal left the control working.
    EXPECT_EQ(Tarvo::CountRequests("showRewarded", "ad_rewarded_claim_bonus_crystals"), 2);
    EXPECT_EQ(PlayerData::CountСrystals(), 506) << "the level's own crystals, paid once with the win";
    EXPECT_EQ(PlayerData::ShownCrystals(), 500);
}

TEST_F(FinishBonusLevelPageTest, APlainClaimPaysOnceAndIgnoresTheOtherControlMeanwhile) {
    // Videos would be earned at once in this mode, so a wrongly accepted second claim would show
    // up as a request and as 28 extra crystals, 535 in place of 507.
    OpenWith(7, TarvoMode::Instant);
    StepSeconds(2.0);
    TapOn(std::string(CLAIM) + "/Visual");
    // Calling the handlers directly goes past the buttons' enabled state, so it is the page itself
    // that has to ignore the repeats.
    Get<FinishBonusLevelPage>("FinishBonusLevelPage")->ClaimX5ButtonClick();
    Get<FinishBonusLevelPage>("FinishBonusLevelPage")->ClaimButtonClick();
    StepSeconds(1.5);
    EXPECT_EQ(Tarvo::CountRequests("showRewarded"), 0);
    EXPECT_EQ(PlayerData::CountСrystals(), 507);
    EXPECT_EQ(PlayerData::ShownCrystals(), 507);
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
}

TEST_F(FinishBonusLevelPageTest, WithNothingCollectedThePlainClaimMovesOnAtOnceAndTheVideoGrantsFive) {
    OpenWith(0, TarvoMode::Instant);
    StepSeconds(2.0);
    int nextLevels = 0;
    auto watch = Connect(GameController::HideParticles, [&] { ++nextLevels; });
    TapOn(std::string(CLAIM) + "/Visual");
    EXPECT_EQ(nextLevels, 1) << "no flight to wait for";
    EXPECT_EQ(PlayerData::CountСrystals(), 500);

    // Starts again from fresh player data, so the level 2 expected at the end counts one win, not
    // two. The first half's claim would otherwise have used up the page.
    TearDown();
    SetUp();
    OpenWith(0, TarvoMode::Instant);
    StepSeconds(2.0);
    TapOn(std::string(X5) + "/Visual");
    StepSeconds(2.0);
    // Five times nothing would be nothing; the page grants 5 instead, giving 505.
    EXPECT_EQ(PlayerData::CountСrystals(), 505);
    EXPECT_EQ(PlayerData::ShownCrystals(), 505);
    EXPECT_EQ(PlayerData::CurrentLevel(), 2);
}

// A bonus level finished holding every key leaves as the finish page does:
// the chest room opens on its own, with no game page under it, and its way
// out leads to the next level's game page (it was a soft-lock: the game page
// opened first and nothing could leave it).
TEST_F(FinishBonusLevelPageTest, WithEveryKeyHeldTheClaimLeadsToTheChestRoomAndOnToTheNextLevel) {
    // The keys are set before the win is stored and the page opens. Collecting nothing keeps a
    // crystal flight out of the way.
    ChestRoomController::SetCountKeys(ChestRoomController::MaxKeys);
    OpenWith(0, TarvoMode::None);
    StepSeconds(2.0);
    TapOn(std::string(CLAIM) + "/Visual");
    StepSeconds(1.5);
    PageManager* manager = PageManager::Instance();
    // Checks the manager's own record as well as the canvases, since the two could disagree.
    EXPECT_EQ(manager->OpenedPage(), manager->Get<ChestRoomPage>());
    EXPECT_TRUE(Shown("ChestRoomPage"));
    EXPECT_FALSE(Shown("GamePage"));
    EXPECT_FALSE(Shown("FinishBonusLevelPage"));
    manager->Get<ChestRoomPage>()->NextButtonCLick();
    StepSeconds(1.0);
    EXPECT_EQ(manager->OpenedPage(), manager->Get<GamePage>());
    EXPECT_TRUE(Shown("GamePage"));
    EXPECT_FALSE(Shown("ChestRoomPage"));
}
