// The game's ad rules on top of the offline kit: when the rating prompt and
// the interstitial are asked for, which placement each rewarded request
// names, and the forwarding of loaded-video notifications.
#include "game/ads/Advertisment.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/scene/GameObject.h"
#include "game/ads/TarvoApp.h"
#include "game/app/StartupSequence.h"
#include "game/common/ApplicationObserver.h"
#include "game/common/GameInfo.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoConfig.h"
#include "game/kit/TarvoOverlay.h"
#include "game/progress/PlayerData.h"
#include "game/progress/WonLevel.h"
#include "tests/game/kit/TarvoKitFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::Advertisment;
using game::Tarvo;
using game::TarvoMode;
using game::TarvoOverlayKind;

namespace {
// Calls the static Advertisment entry points against the simulated kit and judges them by the
// kit's log of requests, its current overlay and the callbacks that come back. The fixture adds
// nothing to KitTest, whose helpers start the kit, step frames and close overlays. A test first
// brings the kit to a chosen state, because the same call behaves differently when the kit is
// absent, starting or ready. Rewarded answers are read only after a frame has been stepped. Loops
// over cases rebuild the engine state each time, since the request counts add up.
class AdvertismentTest : public kit_tests::KitTest {};
} // namespace

TEST_F(AdvertismentTest, ShowRateUsAsksForThePromptAfterLevelOneOnly) {
    struct Case {
        int level;
        bool shown;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{7, false}}) {
        // gtest calls SetUp once per test, so each case resets the engine and calls it again by
        // hand. Otherwise the request logged for level 1 would still be counted when level 2
        // expects none.
        engine::Reset::All();
        SetUp();
        StartReady();
        game::WonLevel won;
        won.level = c.level;
        // ShowRateUs takes no level; it goes by the remembered win, which therefore has to be
        // stored before the call.
        game::WonLevel::Remember(won);
        EXPECT_EQ(Advertisment::ShowRateUs(), c.shown) << c.level;
        EXPECT_EQ(Tarvo::CountRequests("showRateAppPopup"), c.shown ? 1 : 0) << c.level;
        game::TarvoOverlay* overlay = Tarvo::CurrentOverlay();
        // The overlay must agree with the answer in both directions. It is null in the refused
        // cases, so its kind is read only behind the check below.
        EXPECT_EQ(overlay != nullptr, c.shown) << c.level;
        if (overlay) {
            EXPECT_EQ(overlay->kind(), TarvoOverlayKind::RatePrompt);
        }
    }
}

TEST_F(AdvertismentTest, WithNoInterstitialTheContinuationRunsInsideAdsOnVictory) {
    struct Case {
        const char* why;
        TarvoMode mode;
        bool ready;
    };
    const Case cases[] = {{"no ads at all", TarvoMode::None, true},
                          {"the kit is still starting", TarvoMode::Simulated, false}};
    for (const Case& c : cases) {
        engine::Reset::All();
        SetUp();
        Tarvo::SetMode(c.mode);
        Tarvo::init(game::TarvoConfig{});
        // Only the first case is given time to start. The second asks right after init, while the
        // simulated kit is not ready yet.
        if (c.ready)
            StepSeconds(0.8);
        int continued = 0;
        Advertisment::AdsOnVictory([&] { ++continued; });
        // No frame has passed since the call, so the continuation must have run before
        // AdsOnVictory returned.
        EXPECT_EQ(continued, 1) << c.why;
        EXPECT_EQ(Tarvo::CountRequests("showInterstitial"), 0) << c.why;
        // Two more frames would expose a second, deferred call of the same continuation.
        StepFrames(2);
        EXPECT_EQ(continued, 1) << c.why << ": once";
    }
    // An empty continuation is allowed. Nothing is expected here beyond the call returning.
    Advertisment::AdsOnVictory(nullptr);
}

TEST_F(AdvertismentTest, AnAvailableInterstitialHoldsTheContinuationUntilItCloses) {
    StartReady();
    int continued = 0;
    Advertisment::AdsOnVictory([&] { ++continued; });
    EXPECT_EQ(Tarvo::CountRequests("showInterstitial", Advertisment::LEVEL_COMPLETED_PLACE), 1);
    ASSERT_NE(Tarvo::CurrentOverlay(), nullptr);
    // Time alone must not release the continuation; only closing the overlay does.
    StepSeconds(2);
    EXPECT_EQ(continued, 0) << "the next level waits for the ad";
    CloseOverlay();
    EXPECT_EQ(continued, 1);
}

TEST_F(AdvertismentTest, EachRewardedRequestNamesItsPlacement) {
    StartReady();
    // Instant mode lets the four requests follow one another with no overlay to close in between.
    Tarvo::SetMode(TarvoMode::Instant);
    std::vector<bool> results;
    auto record = [&](bool earned) { results.push_back(earned); };
    Advertisment::AdsOnReviveClaim(record);
    Advertisment::AdsOnBonusCrystalsClaim(record);
    Advertisment::AdsOnChestRoomKeyClaim(record);
    Advertisment::AdsClicked(record, "ad_rewarded_skip");
    std::vector<std::string> places;
    // The log also holds other operations, so it is filtered first. It keeps the order of the
    // calls, so the comparison below checks the order of the placements too.
    for (const game::TarvoRequest& request : Tarvo::Requests())
        if (request.operation == "showRewarded")
            places.push_back(request.place);
    EXPECT_EQ(places, (std::vector<std::string>{"ad_rewarded_revive", "ad_rewarded_claim_bonus_crystals",
                                                "ad_rewarded_chestRoom", "ad_rewarded_skip"}));
    StepFrames(1);
    // Comparing with four trues checks the number of answers as well: a lost or doubled callback
    // changes the size.
    EXPECT_EQ(results, std::vector<bool>(4, true));
}

TEST_F(AdvertismentTest, ARewardedRequestDoesNotWaitForAReadyVideo) {
    // Asked for before the kit is ready: the kit answers "not watched".
    Tarvo::init(game::TarvoConfig{});
    std::vector<bool> results;
    Advertisment::AdsOnReviveClaim([&](bool earned) { results.push_back(earned); });
    // The request goes straight to the kit without an availability query, and it is logged even
    // though the answer will be no.
    EXPECT_EQ(Tarvo::CountRequests("isInterstitialAvailable"), 0);
    EXPECT_EQ(Tarvo::CountRequests("showRewarded", Advertisment::REVIVE_PLACE), 1);
    StepFrames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdvertismentTest, InitForwardsLoadedVideosOnceAndShowsTheBanner) {
    std::vector<std::string> heard;
    // Connect returns a scoped connection, so it is kept in a local; dropping it would end the
    // listening at once.
    const auto onRewardedVideoLoadedEvent =
        engine::Connect(Advertisment::OnRewardedVideoLoadedEvent,
                        [&](std::string unit, std::string info) { heard.push_back(unit + "|" + info); });
    Advertisment::Init();
    Advertisment::Init();
    // Each Init asks for the banner again, but the second must not add another forwarder, or the
    // one loaded video would be heard twice below. Both calls come before the kit is ready, and
    // the banner still appears once it is.
    EXPECT_EQ(Tarvo::CountRequests("showBanner"), 2);
    StartReady();
    EXPECT_TRUE(Tarvo::isBannerShown());
    // A hard assertion, because the next check indexes the first element.
    ASSERT_EQ(heard.size(), 1u) << "forwarded once, however often Init ran";
    EXPECT_EQ(heard[0], std::string(Tarvo::OFFLINE_REWARDED_UNIT) + "|network=offline");
}

// The kit knows no game: the game hands it its name and its build's keys.
TEST_F(AdvertismentTest, TarvoAppStartsTheKitWithTheGamesNameAndBuildKeysWithoutLoggingThem) {
    const game::TarvoConfig config = game::TarvoApp::Config();
    EXPECT_EQ(config.appName, game::GameInfo::DisplayName());
    EXPECT_EQ(config.appKey, game::TarvoApp::ConfiguredAppKey());
    EXPECT_EQ(config.attributionApiKey, game::TarvoApp::ConfiguredAttributionKey());
    // The game's configuration leaves the three ad unit ids empty and fills in only the name and
    // the keys.
    EXPECT_TRUE(config.bannerAdUnitId.empty() && config.interstitialAdUnitId.empty() &&
                config.rewardedAdUnitId.empty());

    game::TarvoApp::init();
    StepSeconds(0.6);
    EXPECT_GE(Tarvo::initializedProgress(), 1.0f);
    EXPECT_EQ(Tarvo::appName(), game::GameInfo::DisplayName());
    const std::string appKey = game::TarvoApp::ConfiguredAppKey();
    const std::string attributionKey = game::TarvoApp::ConfiguredAttributionKey();
    for (const auto& line : engine::Log::Captured()) {
        // An empty string is found at position 0 of every text, so a build without a key would
        // fail on the first log line. The check runs only when there is a key to look for.
        if (!appKey.empty()) {
            EXPECT_EQ(line.text.find(appKey), std::string::npos);
        }
        if (!attributionKey.empty()) {
            EXPECT_EQ(line.text.find(attributionKey), std::string::npos);
        }
    }
}

TEST_F(AdvertismentTest, TheGameScenesStartUpAsksForTheBannerLastAndForwardsLoadedVideos) {
    int playerDataLoads = 0;
    // Starting at -1 tells "the event never came" apart from "no banner had been asked for yet",
    // which is 0.
    int bannerAsksWhenDataLoaded = -1;
    const auto currentLevelChanged = engine::Connect(game::PlayerData::CurrentLevelChanged, [&](int) {
        ++playerDataLoads;
        // Overwritten at each event, so the value left is the count at the last load of the player
        // data.
        bannerAsksWhenDataLoaded = Tarvo::CountRequests("showBanner");
    });
    int forwarded = 0;
    const auto onRewardedVideoLoadedEvent = engine::Connect(Advertisment::OnRewardedVideoLoadedEvent,
                                                            [&](std::string, std::string) { ++forwarded; });
    game::StartupSequence::Install();
    // No frame is stepped before the checks, so the load and the banner request must both have
    // happened by the time the component is added.
    engine::GameObject::Create("ApplicationObserver")->AddComponent<game::ApplicationObserver>();
    EXPECT_GT(playerDataLoads, 0);
    EXPECT_EQ(bannerAsksWhenDataLoaded, 0) << "the ads come after the player data";
    EXPECT_EQ(Tarvo::CountRequests("showBanner"), 1);
    StartReady();
    EXPECT_TRUE(Tarvo::isBannerShown());
    EXPECT_EQ(forwarded, 1);
}
