#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameController.h"
#include "game/common/ApplicationObserver.h"
#include "game/kit/Tarvo.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/PlayerData.h"
#include "game/screens/GamePage.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/RevivePage.h"
#include "game/screens/ReviveTimer.h"
#include "game/widgets/buttons/AdsButton.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "tests/game/screens/GameUiFixture.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

class LosePageTest : public screens_test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        StartInterface();
        StepSeconds(0.6);
        GameController::StartGameplay();
        PageManager::Open<LoosePage>();
        StepSeconds(0.2);
        ASSERT_TRUE(Shown("LoosePage"));
    }
};

} // namespace

TEST_F(LosePageTest, TitleThenSecondElementThenContinueControlArriveHalfASecondApart) {
    CanvasGroup* encourage = Get<CanvasGroup>("LoosePage/Content/Encourage");
    CanvasGroup* continueGroup = Get<CanvasGroup>("LoosePage/Content/Continue");
    StepSeconds(0.45);
    EXPECT_FALSE(encourage->GetGameObject().activeSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(encourage->GetGameObject().activeSelf());
    EXPECT_FALSE(continueGroup->GetGameObject().activeSelf());
    StepSeconds(0.5);
    EXPECT_TRUE(continueGroup->GetGameObject().activeSelf());
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(continueGroup->alpha(), 1);
    EXPECT_NEAR(continueGroup->GetTransform().localScale().x, 1, 1e-4f);
}

TEST_F(LosePageTest, TheContinueControlRestartsTheLevelOnce) {
    StepSeconds(1.6);
    int restarts = 0;
    auto watch = Connect(GameController::GameStopped, [&] { ++restarts; });
    // The control takes taps once its group has grown in (1.5 s) and it has come in itself (0.3 s).
    TapOn("LoosePage/Content/Continue/TryAgain/Visual");
    EXPECT_EQ(restarts, 0);
    StepSeconds(0.2);
    TapOn("LoosePage/Content/Continue/TryAgain/Visual");
    TapOn("LoosePage/Content/Continue/TryAgain/Visual");
    EXPECT_EQ(restarts, 1);
    // The content stays fully visible for a quarter second, then the page is gone.
    StepSeconds(0.15);
    EXPECT_TRUE(Shown("LoosePage"));
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("LoosePage/Content")->alpha(), 1);
    StepSeconds(0.1);
    EXPECT_FALSE(Shown("LoosePage"));
    EXPECT_TRUE(Shown("GamePage"));
}

namespace {

class RevivePageTest : public screens_test::GameUiTest {
protected:
    void OpenWith(int collected) {
        StartInterface();
        StepSeconds(0.6);
        GameController::StartGameplay();
        CrystalPickaper::SetCountGemsPickaped(collected);
        PlayerData::SetCountСrystals(500);
        PageManager::Open<RevivePage>();
        StepSeconds(0.2);
        ASSERT_TRUE(Shown("RevivePage"));
        _skips = 0;
        _losses = 0;
    }
    RevivePage* Page() const { return Get<RevivePage>("RevivePage"); }
    CanvasGroup* NoThanks() const { return Get<CanvasGroup>("RevivePage/Content/Down/NoThanks"); }
    void Watch() {
        _watch = Connect(GameController::GameStopped, [this] { ++_losses; });
    }
    int _skips = 0;
    int _losses = 0;
    ScopedConnection _watch;
};

} // namespace

TEST_F(RevivePageTest, TheDeclineControlStaysHiddenForThreeSecondsThenFadesIn) {
    OpenWith(0);
    EXPECT_TRUE(ApplicationObserver::LockInput);
    StepSeconds(2.9);
    EXPECT_FALSE(NoThanks()->GetGameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(NoThanks()->GetGameObject().activeSelf());
    EXPECT_LT(NoThanks()->alpha(), 0.5f);
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(NoThanks()->alpha(), 1);
}

// The countdown declines exactly like the control: the flight of 100
// crystals pays 10 pictures of 10 each, then the run ends on the lose page.
TEST_F(RevivePageTest, TheCountdownRunningOutDeclinesLikeTheDeclineControl) {
    OpenWith(100);
    Watch();
    auto* ring = Get<Image>("RevivePage/Content/Middle/Timer/Ring");
    StepSeconds(5);
    EXPECT_GT(ring->fillAmount(), 0.0f);
    EXPECT_LT(ring->fillAmount(), 0.5f);
    EXPECT_EQ(_losses, 0);
    StepSeconds(5.1);
    // Declined: the crystals are flying.
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 100);
    StepSeconds(1.5);
    EXPECT_EQ(PlayerData::CountСrystals(), 600);
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);
    EXPECT_EQ(_losses, 1);
    // A decline after that is ignored.
    Page()->NoThanksButtonCLick();
    EXPECT_EQ(_losses, 1);
    StepSeconds(1.0);
    EXPECT_TRUE(Shown("LoosePage"));
}

TEST_F(RevivePageTest, DecliningWithOneCrystalSettlesAtOnceAndWithNoneGoesStraightToTheLosePage) {
    for (int collected : {0, 1}) {
        SCOPED_TRACE(collected);
        TearDown();
        SetUp();
        OpenWith(collected);
        Watch();
        StepSeconds(3.5);
        // Visible but still fading in: the decline takes taps once it is fully in.
        TapOn("RevivePage/Content/Down/NoThanks/Visual");
        EXPECT_EQ(_losses, 0);
        StepSeconds(2.6);
        TapOn("RevivePage/Content/Down/NoThanks/Visual");
        EXPECT_EQ(_losses, 1);
        EXPECT_EQ(PlayerData::CountСrystals(), 500 + collected);
        EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 0);
    }
}

TEST_F(RevivePageTest, AVideoThatIsNotWatchedLeavesTheOfferCountdownAndControlsAsTheyWere) {
    OpenWith(5);
    Watch();
    StepSeconds(1.0);
    auto* ring = Get<Image>("RevivePage/Content/Middle/Timer/Ring");
    const float before = ring->fillAmount();
    // No rewarded video can be shown: the answer is "not watched".
    TapOn("RevivePage/Content/Middle/ReviveButton/Visual");
    EXPECT_TRUE(Shown("RevivePage"));
    EXPECT_TRUE(Get<AdsButton>("RevivePage/Content/Middle/ReviveButton")->IsEnabled());
    StepSeconds(0.5);
    EXPECT_LT(ring->fillAmount(), before);
    EXPECT_EQ(_losses, 0);
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 5);
}

TEST_F(RevivePageTest, AReadyReviveControlShowsTheVideoIconNotThePreloader) {
    OpenWith(0);
    StepSeconds(0.5);
    EXPECT_TRUE(Find("RevivePage/Content/Middle/ReviveButton/Visual/Icons/Video")->activeSelf());
    EXPECT_FALSE(Find("RevivePage/Content/Middle/ReviveButton/Visual/Icons/Spinner")->activeSelf());
}

TEST_F(RevivePageTest, AWatchedVideoGoesBackToTheRunningGame) {
    Tarvo::SetMode(TarvoMode::Instant);
    OpenWith(12);
    Watch();
    // The revive control comes in over half a second and takes taps a moment later.
    StepSeconds(0.5 + UiSystem::SETTLE_SECONDS);
    TapOn("RevivePage/Content/Middle/ReviveButton/Visual");
    StepSeconds(0.5 + 0.25 + 0.3);
    EXPECT_FALSE(Shown("RevivePage"));
    EXPECT_TRUE(Shown("GamePage"));
    EXPECT_TRUE(GameController::IsGameStarted());
    EXPECT_FALSE(ApplicationObserver::LockInput);
    EXPECT_TRUE(Find("GamePage/GameInfo")->activeSelf());
    EXPECT_FALSE(Find("GamePage/Logo")->activeSelf());
    // The run goes on: nothing was paid out or lost.
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 12);
    EXPECT_EQ(_losses, 0);
}

TEST_F(RevivePageTest, ADeathWhileTheRevivePageClosesOpensTheLosePageOnceAndItsTryAgainStaysReady) {
    // A revived wheel that dies again at once asks for the lose page while the
    // revive page is still fading out after the watched video.
    Tarvo::SetMode(TarvoMode::Instant);
    OpenWith(12);
    // The revive control comes in over half a second and takes taps a moment later.
    StepSeconds(0.5 + UiSystem::SETTLE_SECONDS);
    TapOn("RevivePage/Content/Middle/ReviveButton/Visual");
    StepSeconds(0.3);
    ASSERT_TRUE(Shown("RevivePage"));
    PageManager::Open<LoosePage>();
    // One lose page intro: its TRY AGAIN comes in once and, once ready, stays
    // ready, so the player's first tap on it is taken.
    const ButtonScript* tryAgain = Get<ButtonScript>("LoosePage/Content/Continue/TryAgain");
    int readied = 0;
    int unreadied = 0;
    bool ready = false;
    for (int frame = 0; frame < 240; ++frame) {
        StepFrames(1);
        const bool now = Shown("LoosePage") && tryAgain->isActiveAndEnabled() && tryAgain->IsEnabled();
        readied += now && !ready;
        unreadied += ready && !now;
        ready = now;
    }
    EXPECT_TRUE(Shown("LoosePage"));
    EXPECT_EQ(readied, 1);
    EXPECT_EQ(unreadied, 0);
}

// A player tapping where "No, thanks" stands, ten times a second, as the
// countdown runs out: the revive page gives way to the lose page, and no tap
// restarts the level until its TRY AGAIN has been drawn under the finger for
// a moment; then a tap does.
TEST_F(RevivePageTest, TapsWhereTheDeclineStoodRestartOnlyOnceTryAgainHasBeenSeen) {
    OpenWith(0);
    Watch();
    StepSeconds(9.5);
    ASSERT_TRUE(Shown("RevivePage"));
    ASSERT_EQ(_losses, 0);
    UiSystem::Refresh();
    Vec3 corners[4];
    Find("RevivePage/Content/Down/NoThanks/Visual")->GetComponent<RectTransform>()->GetWorldCorners(corners);
    const Vec2 spot((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    GameObject* tryAgain = Find("LoosePage/Content/Continue/TryAgain");
    ASSERT_NE(tryAgain, nullptr);

    float seenAt = -1;      // TRY AGAIN first drawn under the finger
    float restartedAt = -1; // the level restarted (play stopped a second time)
    for (int frame = 0; frame < 6 * 60 && restartedAt < 0; ++frame) {
        if (frame % 6 == 0)
            ScriptedInput::Press(spot);
        else if (frame % 6 == 1)
            ScriptedInput::Release();
        StepFrames(1);
        const Graphic* hit = EventSystem::Raycast(spot);
        if (seenAt < 0 && hit && hit->GetTransform().IsChildOf(tryAgain->transform()))
            seenAt = Time::unscaledTime();
        if (_losses >= 2)
            restartedAt = Time::unscaledTime();
    }
    ScriptedInput::Release();
    StepFrames(1);
    std::printf("TRY AGAIN drawn under the finger at %.2f s, the level restarted at %.2f s\n", seenAt,
                restartedAt);
    ASSERT_GE(seenAt, 0) << "TRY AGAIN never came where the decline stood";
    ASSERT_GE(restartedAt, 0) << "no tap restarted the level";
    EXPECT_GE(restartedAt - seenAt, UiSystem::SETTLE_SECONDS);
}
