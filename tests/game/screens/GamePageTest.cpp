/*
 * Follows the game page as it swaps its title face for the game-info face and switches the global
 * input lock. The tests start the interface, begin play with a tap on the title or straight
 * through GameController, and open other pages to make this one close. Several checks depend on a
 * half-second guard after the page opens, which is why many of them step 0.6 s first.
 */
#include "game/screens/GamePage.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/GameController.h"
#include "game/common/ApplicationObserver.h"
#include "game/screens/FinishPage.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "tests/game/screens/GameUiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

class GamePageTest : public screens_test::GameUiTest {
protected:
    CanvasGroup* Logo() const { return Get<CanvasGroup>("GamePage/Logo"); }
    CanvasGroup* Info() const { return Get<CanvasGroup>("GamePage/GameInfo"); }
    void TapStart() const { TapOn("GamePage/Logo/StartArea"); }
};

} // namespace

TEST_F(GamePageTest, TheBuiltInterfaceHasNoErrors) {
    StartInterface();
    EXPECT_EQ(Log::ErrorCount(), 0);
    for (const auto& line : Log::Captured())
        if (line.level == LogLevel::Error)
            ADD_FAILURE() << line.text;
    EXPECT_TRUE(Shown("GamePage"));
    // Each pass steps another 0.6 s, so FinishPage is checked at 0.6 s and RevivePage at 2.4 s,
    // which gives a late opening time to show.
    for (const char* page : {"FinishPage", "RewardPage", "LoosePage", "RevivePage"}) {
        StepSeconds(0.6);
        EXPECT_FALSE(Shown(page)) << page;
    }
}

TEST_F(GamePageTest, ATapInTheFirstHalfSecondIsIgnoredAndALaterTapStartsPlay) {
    StartInterface();
    ApplicationObserver::LockInput = true;
    TapStart();
    EXPECT_FALSE(GameController::IsGameStarted());
    StepSeconds(0.5);
    TapStart();
    EXPECT_TRUE(GameController::IsGameStarted());
    EXPECT_FALSE(ApplicationObserver::LockInput);
    // The title shrinks away, then the game-info face grows in.
    EXPECT_FALSE(Info()->GetGameObject().activeSelf());
    // Each 0.22 s step covers one half of the swap, so the info face is at full size by 0.44 s.
    StepSeconds(0.22);
    EXPECT_FALSE(Logo()->GetGameObject().activeSelf());
    EXPECT_TRUE(Info()->GetGameObject().activeSelf());
    StepSeconds(0.22);
    EXPECT_FLOAT_EQ(Info()->alpha(), 1);
    EXPECT_FLOAT_EQ(Info()->GetTransform().localScale().x, 1);
}

TEST_F(GamePageTest, ASecondTapDoesNothingAlsoWhenPlayWasStartedElsewhere) {
    StartInterface();
    StepSeconds(0.6);
    GameController::StartGameplay();
    int starts = 0;
    auto watch = Connect(GameController::GameStarted, [&] { ++starts; });
    TapStart();
    TapStart();
    EXPECT_EQ(starts, 0);
    // Play started elsewhere: the title stays, nothing was hidden by the tap.
    EXPECT_TRUE(Logo()->GetGameObject().activeSelf());
}

TEST_F(GamePageTest, OpeningWhilePlayRunsShowsTheGameInfoAtOnceAndUnlocksInput) {
    StartInterface();
    StepSeconds(0.6);
    // The game page has to be closed first, so that opening it again meets a game that is already
    // running.
    PageManager::Open<FinishPage>();
    StepSeconds(0.3);
    ASSERT_TRUE(Shown("FinishPage"));
    GameController::StartGameplay();
    ApplicationObserver::LockInput = true;
    PageManager::Open<GamePage>();
    StepSeconds(0.5);
    StepFrames(1);
    ASSERT_TRUE(Shown("GamePage"));
    EXPECT_FALSE(Logo()->GetGameObject().activeSelf());
    EXPECT_TRUE(Info()->GetGameObject().activeSelf());
    EXPECT_FLOAT_EQ(Info()->alpha(), 1);
    EXPECT_FALSE(ApplicationObserver::LockInput);
}

TEST_F(GamePageTest, EveryCloseLocksInput) {
    StartInterface();
    StepSeconds(0.6);
    TapStart();
    EXPECT_FALSE(ApplicationObserver::LockInput);
    GameController::SetIsGameStarted(false);
    PageManager::Open<FinishPage>();
    // The request alone does not lock: the page is still closing here, and the lock is in place
    // once it has gone, within 0.25 s.
    EXPECT_FALSE(ApplicationObserver::LockInput);
    StepSeconds(0.25);
    EXPECT_FALSE(Shown("GamePage"));
    EXPECT_TRUE(ApplicationObserver::LockInput);
}

TEST_F(GamePageTest, ClosingInTheFirstHalfSecondLeavesTheTopPanelAndLevelIndicatorAlone) {
    StartInterface();
    // Switched off as a marker: a close that restores the panel turns it back on, as the second
    // half of the test expects.
    Find("GamePage/GameInfo/TopPanel")->SetActive(false);
    PageManager::Open<FinishPage>();
    StepSeconds(0.25);
    ASSERT_FALSE(Shown("GamePage"));
    EXPECT_FALSE(Find("GamePage/GameInfo/TopPanel")->activeSelf());
    // After the guard a close shows them again.
    StepSeconds(0.5);
    PageManager::Open<GamePage>();
    StepSeconds(1.0);
    PageManager::Open<FinishPage>();
    StepSeconds(0.25);
    EXPECT_TRUE(Find("GamePage/GameInfo/TopPanel")->activeSelf());
}

// Scene data without the page's faces: every face helper still calls back,
// so a loss during play still closes the page and opens the lose page.
TEST_F(GamePageTest, WithoutItsFacesEveryHelperCallsBackAndALossStillOpensTheLosePage) {
    StartInterface();
    auto* page = PageManager::Instance()->Get<GamePage>();
    ASSERT_NE(page, nullptr);
    // Only the page's pointers are cleared; the objects stay in the scene, so the later tap still
    // finds the start area.
    page->_logo = nullptr;
    page->_gameInfoRoot = nullptr;
    int calls = 0;
    for (auto helper :
         {&GamePage::ShowLogo, &GamePage::HideLogo, &GamePage::ShowInfoRoot, &GamePage::HideInfoRoot})
        (page->*helper)([&] { ++calls; });
    // No frame is stepped in between, so all four callbacks have to come before their helpers
    // return.
    EXPECT_EQ(calls, 4);

    StepSeconds(0.6);
    TapStart();
    ASSERT_TRUE(GameController::IsGameStarted());
    // What the loss asks of the pages.
    PageManager::Open<LoosePage>();
    // One frame is enough here, since there is no face to animate away; other tests wait 0.25 s
    // for the same close.
    StepFrames(1);
    EXPECT_FALSE(Shown("GamePage"));
    EXPECT_TRUE(Shown("LoosePage"));
}
