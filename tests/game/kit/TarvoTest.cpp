// The offline kit's start, pacing, modes and callbacks, with the engine
// stepped by hand.
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/scene/World.h"
#include "game/kit/TarvoBanner.h"
#include "game/kit/TarvoInterstitial.h"
#include "game/kit/TarvoOverlay.h"
#include "game/kit/TarvoRewarded.h"
#include "tests/game/kit/TarvoKitFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::Tarvo;
using game::TarvoMode;
using game::TarvoOverlayKind;

namespace {
constexpr std::string_view PLACE = "ad_interstitial_level_completed";
constexpr std::string_view REWARDED = "ad_rewarded_revive";

class TarvoTest : public kit_tests::KitTest {};
} // namespace

TEST_F(TarvoTest, InitialisesOnFramesAndReachesOneAfterItsTime) {
    EXPECT_EQ(Tarvo::initializedProgress(), 0.0f) << "nothing starts before init";
    Tarvo::init(game::TarvoConfig{});
    EXPECT_LT(Tarvo::initializedProgress(), 1.0f) << "init returns at once";
    // Half of the fixture's initSeconds of 0.5, so progress should be near the middle. The next
    // step brings the total to 0.55 s.
    StepSeconds(0.25);
    EXPECT_GT(Tarvo::initializedProgress(), 0.3f);
    EXPECT_LT(Tarvo::initializedProgress(), 1.0f);
    StepSeconds(0.3);
    EXPECT_GE(Tarvo::initializedProgress(), 1.0f);
}

TEST_F(TarvoTest, ASecondInitIsIgnoredAndReported) {
    Tarvo::init(game::TarvoConfig{});
    StepSeconds(0.25);
    // No frame is stepped between the two readings, so they can be compared exactly: a difference
    // could come only from the second init.
    const float progress = Tarvo::initializedProgress();
    Tarvo::init(game::TarvoConfig{});
    EXPECT_EQ(Tarvo::initializedProgress(), progress) << "the second init does not start over";
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Tarvo: init was called again; the kit is already starting"));
}

TEST_F(TarvoTest, KeysAreCheckedButNeverLogged) {
    struct Case {
        std::string appKey;
        std::string attributionKey;
        int errors;
    };
    const std::vector<Case> cases = {
        {"abc1234", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 0},
        {"ABC1234", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 1}, // upper-case app key
        {"abc12", "abcdefghijklmnopqrstuvwxyz012345", 2},   // short app key, lower-case attribution key
        {"", "", 0},                                        // nothing configured: offline
    };
    for (const Case& c : cases) {
        // Each case needs a fresh kit, because a repeated init is ignored and logs an error of its
        // own, which would upset the count.
        engine::Reset::All();
        engine::Log::ClearCaptured();
        game::TarvoConfig config;
        config.appKey = c.appKey;
        config.attributionApiKey = c.attributionKey;
        Tarvo::init(config);
        // No frame has been stepped, so the errors have to be logged inside init. Each malformed
        // key adds one, while an empty key counts as not configured and adds none.
        EXPECT_EQ(engine::Log::ErrorCount(), c.errors) << c.appKey;
        for (const auto& line : engine::Log::Captured()) {
            // An empty string is found at position 0 of any text, so without this guard the case
            // with no keys would look like a leak.
            if (!c.appKey.empty()) {
                EXPECT_EQ(line.text.find(c.appKey), std::string::npos) << line.text;
            }
            if (!c.attributionKey.empty()) {
                EXPECT_EQ(line.text.find(c.attributionKey), std::string::npos) << line.text;
            }
        }
    }
}

TEST_F(TarvoTest, InterstitialsArePacedByReadinessOverlaysAndCooldown) {
    EXPECT_FALSE(Tarvo::isInterstitialAvailable(PLACE)) << "not before init";
    Tarvo::init(game::TarvoConfig{});
    StepSeconds(0.25);
    EXPECT_FALSE(Tarvo::isInterstitialAvailable(PLACE)) << "not while initialising";
    // 0.75 s in total, past the 0.5 s of initialisation.
    StepSeconds(0.5);
    EXPECT_TRUE(Tarvo::isInterstitialAvailable(PLACE));
    EXPECT_FALSE(Tarvo::isInterstitialAvailable("")) << "a request needs a placement";

    ASSERT_TRUE(Tarvo::showInterstitial(PLACE, nullptr));
    EXPECT_FALSE(Tarvo::isInterstitialAvailable(PLACE)) << "not while one is shown";
    // Just past the countdown of 1.0 s, so that the close control is on its way.
    StepSeconds(1.1);
    CloseOverlay();
    // The cooldown of 10 s counts from the close. Measured from the show it would be over by now,
    // at 1.1 + 9.5 = 10.6 s. The next step makes it 10.1 s after the close.
    StepSeconds(9.5);
    EXPECT_FALSE(Tarvo::isInterstitialAvailable(PLACE)) << "not within the cooldown";
    StepSeconds(0.6);
    EXPECT_TRUE(Tarvo::isInterstitialAvailable(PLACE));
}

TEST_F(TarvoTest, ARewardedVideoStartsTheInterstitialCooldownToo) {
    StartReady();
    bool earned = false;
    Tarvo::showRewarded(REWARDED, [&](bool e) { earned = e; });
    // Just past the video's 2.0 s, so closing it now earns the reward.
    StepSeconds(2.1);
    CloseOverlay();
    // The callback may arrive a frame after the close. The flag starts as false, so true proves
    // that it ran.
    StepFrames(1);
    EXPECT_TRUE(earned);
    EXPECT_FALSE(Tarvo::isInterstitialAvailable(PLACE));
}

TEST_F(TarvoTest, CallbacksArriveOnALaterFrameAndExactlyOnce) {
    StartReady();
    // Instant mode answers without an overlay, so both requests below can be pending together and
    // be delivered by a single frame.
    Tarvo::SetMode(TarvoMode::Instant);
    int closed = 0;
    std::vector<bool> rewards;
    EXPECT_TRUE(Tarvo::showInterstitial(PLACE, [&] { ++closed; }));
    Tarvo::showRewarded(REWARDED, [&](bool earned) { rewards.push_back(earned); });
    EXPECT_EQ(closed, 0) << "never inside the call that asked";
    EXPECT_TRUE(rewards.empty());
    StepFrames(1);
    EXPECT_EQ(closed, 1);
    // Comparing whole vectors checks the number of calls as well as the value.
    EXPECT_EQ(rewards, std::vector<bool>{true});
    StepFrames(5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(TarvoTest, ModesAnswerAsTheyPromise) {
    struct Case {
        TarvoMode mode;
        bool interstitial;
        bool overlay;
        bool earned;
        bool banner;
    };
    const Case cases[] = {
        {TarvoMode::Simulated, true, true, false, true},
        {TarvoMode::Instant, true, false, true, true},
        {TarvoMode::None, false, false, false, false},
    };
    for (const Case& c : cases) {
        engine::Reset::All();
        // Run again after the reset so that each case has the fixture's screen size and short
        // timings. The mode is then set before StartReady, so that the kit starts in it.
        SetUp();
        Tarvo::SetMode(c.mode);
        StartReady();
        Tarvo::showBanner();
        EXPECT_EQ(Tarvo::isBannerShown(), c.banner) << engine::EnumName(c.mode);
        EXPECT_EQ(Tarvo::isInterstitialAvailable(PLACE), c.interstitial) << engine::EnumName(c.mode);
        std::vector<bool> rewards;
        Tarvo::showRewarded(REWARDED, [&](bool earned) { rewards.push_back(earned); });
        // Checked before any frame is stepped: the overlay has to be up when showRewarded returns.
        EXPECT_EQ(Tarvo::CurrentOverlay() != nullptr, c.overlay) << engine::EnumName(c.mode);
        StepFrames(1);
        if (c.overlay) {
            ASSERT_TRUE(rewards.empty()) << "a simulated video waits for the player";
            // CloseOverlay waits at most 30 frames, 0.5 s, for the close control, so the video is
            // left well before its 2.0 s are over. That is why the simulated case expects no
            // reward.
            CloseOverlay();
            StepFrames(1);
        }
        EXPECT_EQ(rewards, std::vector<bool>{c.earned}) << engine::EnumName(c.mode);
    }
}

TEST_F(TarvoTest, ModeNamesAreTheCommandLinesWords) {
    EXPECT_EQ(game::TarvoModeFromName("simulated"), TarvoMode::Simulated);
    EXPECT_EQ(game::TarvoModeFromName("instant"), TarvoMode::Instant);
    EXPECT_EQ(game::TarvoModeFromName("none"), TarvoMode::None);
    // Names must match exactly, case included. Anything else, a number too, gives nullopt and not
    // a default mode.
    EXPECT_EQ(game::TarvoModeFromName("1"), std::nullopt);
    EXPECT_EQ(game::TarvoModeFromName("Instant"), std::nullopt);
}

TEST_F(TarvoTest, RequestsItCannotServeCloseAtOnceWithoutAReward) {
    // Before the kit is ready: no interstitial is shown, no video is loaded.
    Tarvo::init(game::TarvoConfig{});
    int closed = 0;
    std::vector<bool> rewards;
    // The call returns false and still delivers its callback on the next frame, so a caller
    // waiting for the close is not left hanging.
    EXPECT_FALSE(Tarvo::showInterstitial(PLACE, [&] { ++closed; }));
    Tarvo::showRewarded(REWARDED, [&](bool earned) { rewards.push_back(earned); });
    EXPECT_EQ(Tarvo::CurrentOverlay(), nullptr);
    StepFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, std::vector<bool>{false});
}

TEST_F(TarvoTest, TheLoadedNotificationNamesTheUnitAndComesAgainAfterEachVideo) {
    std::vector<std::string> units;
    // Locals are destroyed in reverse order, so the connection goes before the vector its handler
    // writes to.
    const auto onRewardedVideoLoaded =
        engine::Connect(Tarvo::OnRewardedVideoLoaded(), [&](std::string unit, std::string info) {
            units.push_back(unit);
            EXPECT_FALSE(info.empty());
        });
    game::TarvoConfig config;
    config.rewardedAdUnitId = "unit-7";
    Tarvo::init(config);
    // Initialising takes 0.5 s and loading 0.2 s, so the video is due at 0.7 s: not yet here, but
    // within the next step.
    StepSeconds(0.6);
    EXPECT_TRUE(units.empty()) << "the video is still loading";
    StepSeconds(0.2);
    EXPECT_EQ(units, std::vector<std::string>{"unit-7"});
    ASSERT_TRUE(Tarvo::isRewardedVideoReady());

    Tarvo::showRewarded(REWARDED, nullptr);
    EXPECT_FALSE(Tarvo::isRewardedVideoReady()) << "the loaded video is playing";
    // Closed long before its end, the video is still followed by a new load, and the 0.3 s below
    // cover its 0.2 s.
    StepSeconds(0.2);
    CloseOverlay();
    StepSeconds(0.3);
    EXPECT_EQ(units.size(), 2u) << "a new video loads after each one";
    EXPECT_TRUE(Tarvo::isRewardedVideoReady());
}

TEST_F(TarvoTest, NoNotificationWhenThereAreNoAds) {
    Tarvo::SetMode(TarvoMode::None);
    int loaded = 0;
    const auto onRewardedVideoLoaded =
        engine::Connect(Tarvo::OnRewardedVideoLoaded(), [&](std::string, std::string) { ++loaded; });
    StartReady();
    // 2.8 s in total, four times the 0.7 s after which a simulated kit would have announced its
    // video.
    StepSeconds(2);
    EXPECT_EQ(loaded, 0);
}

TEST_F(TarvoTest, ABannerAskedForEarlyAppearsWhenTheKitIsReady) {
    Tarvo::init(game::TarvoConfig{});
    // Asked for during initialisation, the banner is remembered and appears without a second
    // request.
    Tarvo::showBanner();
    EXPECT_FALSE(Tarvo::isBannerShown());
    StepSeconds(0.6);
    EXPECT_TRUE(Tarvo::isBannerShown());
    Tarvo::showBanner();
    EXPECT_EQ(engine::World::FindObjectsOfType<game::TarvoBanner>().size(), 1u)
        << "one banner, however often asked";
}

TEST_F(TarvoTest, TheRatePromptIsShownOncePerRunAndNeverOverAnAd) {
    StartReady();
    ASSERT_TRUE(Tarvo::showInterstitial(PLACE, nullptr));
    // A refusal does not use up the one showing per run, as the same call succeeds once the
    // interstitial is closed.
    EXPECT_FALSE(Tarvo::showRateAppPopup()) << "not over an interstitial";
    StepSeconds(1.1);
    CloseOverlay();
    ASSERT_TRUE(Tarvo::showRateAppPopup());
    EXPECT_EQ(Tarvo::CurrentOverlay()->kind(), TarvoOverlayKind::RatePrompt);
    StepSeconds(0.2);
    CloseOverlay();
    EXPECT_EQ(Tarvo::CurrentOverlay(), nullptr);
    // The prompt was closed without a star being tapped, and that still counts as its showing for
    // this run.
    EXPECT_FALSE(Tarvo::showRateAppPopup()) << "once per run";
}

TEST_F(TarvoTest, RecordsEveryAdSideCallWithItsPlace) {
    StartReady();
    Tarvo::SetMode(TarvoMode::Instant);
    // The result is dropped on purpose: the call is made for the record it leaves.
    Tarvo::isInterstitialAvailable(PLACE);
    Tarvo::showInterstitial(PLACE, nullptr);
    Tarvo::showRewarded(REWARDED, nullptr);
    // Still 1 after showInterstitial, so the show does not record an availability request of its
    // own.
    EXPECT_EQ(Tarvo::CountRequests("isInterstitialAvailable", PLACE), 1);
    EXPECT_EQ(Tarvo::CountRequests("showInterstitial"), 1);
    EXPECT_EQ(Tarvo::CountRequests("showRewarded", REWARDED), 1);
    // The place is part of the match, so the rewarded request is not counted under the
    // interstitial's place.
    EXPECT_EQ(Tarvo::CountRequests("showRewarded", PLACE), 0);
}
