// The game's real pages asking the offline kit for ads: the finish page's
// continuation on the first and second levels, the revive offer with a video
// closed early, and the placements the ad buttons name.
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ads/Advertisment.h"
#include "game/app/GameController.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoConfig.h"
#include "game/kit/TarvoOverlay.h"
#include "game/kit/TarvoUi.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/BoxRewardController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardsConfig.h"
#include "game/screens/FinishPage.h"
#include "game/screens/PageManager.h"
#include "game/screens/RevivePage.h"
#include "game/widgets/buttons/AdsButton.h"
#include "tests/game/screens/GameUiFixture.h"
#include "tests/game/widgets/UiTestKit.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Each test runs against the kit's simulated mode. A test brings a page up, taps a control by its
// path, then reads which requests the kit recorded by name, and by placement where one matters.
// Time passes only through StepSeconds and StepFrames, so the waits are part of what is tested.
class AdsOnScreens : public screens_test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // The tests' waits depend on these times. The interstitial's 1 s countdown is over after
        // the second-level test steps 1.1 s. The revive test steps 1 s into a 3 s video, so its
        // close comes early. Change a time here and those steps must follow.
        TarvoSettings settings;
        settings.initSeconds = 0.3f;
        settings.rewardedLoadSeconds = 0.1f;
        settings.interstitialCountdownSeconds = 1.0f;
        settings.rewardedSeconds = 3.0f;
        Tarvo::SetSettings(settings);
        // The pages' own fixture runs without ads; here the kit shows them.
        Tarvo::SetMode(TarvoMode::Simulated);
        Tarvo::init(TarvoConfig{});
    }
    // One reward, already unlocked. Its pair with 40 is the same one FinishLevel hands to
    // BoxRewardController::Init, so keep the two in step.
    void Configure() override {
        RewardConfig toothpaste;
        toothpaste.Key = ChunkType::Toothpaste;
        toothpaste.IsUnlock = true;
        RewardsConfig config;
        config._allRewards = {toothpaste};
        config._boxRewardses = {{ChunkType::Toothpaste, 40}};
        RewardsConfig::SetInstance(std::move(config));
    }
    // The finish page of `level` with its next-level control in.
    void FinishLevel(int level) {
        // The level is set before the interface starts and the game finishes, because it decides
        // what the continuation asks for: the rating on 1, the interstitial on 2.
        PlayerData::SetCurrentLevel(level);
        BoxRewardController::Init({{ChunkType::Toothpaste, 40}});
        StartInterface();
        StepSeconds(0.6);
        GameController::GameFinished();
        StepSeconds(0.2 + 3.1);
        ASSERT_TRUE(Shown("FinishPage"));
        // Connected only once the page is shown, so the count covers what follows the tap and
        // nothing raised on the way there. If the assertion above fails, it leaves this function
        // alone: the test body runs on with the count at 0.
        _movedOn = engine::Connect(GameController::HideParticles, [this] { ++_nextLevels; });
    }
    // How often the game moved on past the won level.
    int _nextLevels = 0;
    // Kept as a member so that it outlasts FinishLevel and still counts during the test's own tap.
    engine::ScopedConnection _movedOn;
    // Taps the close control of the kit's overlay on screen, once it has come in.
    static void CloseOverlay() {
        TarvoOverlay* overlay = Tarvo::CurrentOverlay();
        ASSERT_NE(overlay, nullptr);
        // The control is null until it comes in. The limit of 30 frames turns one that never comes
        // into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 30 && !overlay->closeControl(); ++frame)
            StepFrames(1);
        ASSERT_NE(overlay->closeControl(), nullptr);
        ui_test::Tap(TarvoUi::ScreenCentre(*overlay->closeControl()));
    }
};

} // namespace

TEST_F(AdsOnScreens, ContinuingFromTheFirstLevelAsksForTheRatingAndNoInterstitial) {
    FinishLevel(1);
    TapOn("FinishPage/Content/NextLevelButton/Visual");
    EXPECT_EQ(Tarvo::CountRequests("isInterstitialAvailable"), 0);
    EXPECT_EQ(Tarvo::CountRequests("showInterstitial"), 0);
    EXPECT_EQ(Tarvo::CountRequests("showRateAppPopup"), 1);
    EXPECT_EQ(_nextLevels, 1) << "the next level starts at once, behind the prompt";
}

TEST_F(AdsOnScreens, ContinuingFromTheSecondLevelShowsTheInterstitialFirst) {
    FinishLevel(2);
    TapOn("FinishPage/Content/NextLevelButton/Visual");
    EXPECT_EQ(Tarvo::CountRequests("isInterstitialAvailable", Advertisment::LEVEL_COMPLETED_PLACE), 1);
    EXPECT_EQ(Tarvo::CountRequests("showRateAppPopup"), 0);
    ASSERT_NE(Tarvo::CurrentOverlay(), nullptr);
    EXPECT_EQ(Tarvo::CurrentOverlay()->kind(), TarvoOverlayKind::Interstitial);
    // Past the 1 s countdown with the ad still open: the end of the countdown alone must not start
    // the next level, only the tap in CloseOverlay.
    StepSeconds(1.1);
    EXPECT_EQ(_nextLevels, 0) << "the next level waits for the ad to close";
    CloseOverlay();
    EXPECT_EQ(_nextLevels, 1);
}

TEST_F(AdsOnScreens, ARewardedVideoClosedEarlyLeavesTheReviveOfferAsItWas) {
    StartInterface();
    StepSeconds(0.6);
    GameController::StartGameplay();
    // Two distinct, non-zero amounts, read again at the end: a video closed early neither spends
    // nor grants anything.
    CrystalPickaper::SetCountGemsPickaped(5);
    PlayerData::SetCountСrystals(500);
    PageManager::Open<RevivePage>();
    StepSeconds(1.2);
    int losses = 0;
    engine::ScopedConnection watch = engine::Connect(GameController::GameStopped, [&] { ++losses; });
    auto* ring = Get<engine::Image>("RevivePage/Content/Middle/Timer/Ring");
    // Taken before the tap, as the reference for the ring: afterwards it must be lower, yet above
    // 0, since an expired countdown would end the offer.
    const float before = ring->fillAmount();

    TapOn("RevivePage/Content/Middle/ReviveButton/Visual");
    EXPECT_EQ(Tarvo::CountRequests("showRewarded", Advertisment::REVIVE_PLACE), 1);
    ASSERT_NE(Tarvo::CurrentOverlay(), nullptr);
    StepSeconds(1.0);
    CloseOverlay();
    StepFrames(2);

    EXPECT_EQ(Tarvo::CurrentOverlay(), nullptr);
    EXPECT_TRUE(Shown("RevivePage"));
    EXPECT_TRUE(Get<AdsButton>("RevivePage/Content/Middle/ReviveButton")->IsEnabled())
        << "it can be tried again";
    EXPECT_LT(ring->fillAmount(), before) << "the countdown ran on under the video";
    EXPECT_GT(ring->fillAmount(), 0.0f);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(CrystalPickaper::CountGemsPickaped(), 5);
    EXPECT_EQ(PlayerData::CountСrystals(), 500);
}

TEST_F(AdsOnScreens, AdButtonsNameThePlacementsTheScreensAskFor) {
    struct Case {
        ADSReadyCheker kind;
        std::string_view place;
    };
    const Case cases[] = {
        {ADSReadyCheker::Skip, Advertisment::SKIP_PLACE},
        {ADSReadyCheker::PickupBonusCrystals, Advertisment::BONUS_CRYSTALS_PLACE},
        {ADSReadyCheker::GetNewBoots, Advertisment::UNLOCK_NEW_ITEM_PLACE},
        {ADSReadyCheker::ChestRoom, Advertisment::CHEST_ROOM_PLACE},
        {ADSReadyCheker::Revive, Advertisment::REVIVE_PLACE},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("AdsButton");
        // The kind is set while the object is inactive, so whatever the button does on activation
        // already sees it.
        object->SetActive(false);
        auto* button = object->AddComponent<AdsButton>();
        button->_adsReadyCheker = c.kind;
        object->SetActive(true);
        EXPECT_EQ(button->RewardPlace(), c.place) << engine::EnumName(c.kind);
    }
    // The revive page's own button names the place its request uses.
    StartInterface();
    // Read without opening the page. The early-close test checks the same place from the other
    // side, in the request the tap makes.
    EXPECT_EQ(Get<AdsButton>("RevivePage/Content/Middle/ReviveButton")->RewardPlace(),
              Advertisment::REVIVE_PLACE);
}
