#pragma once

#include "engine/core/Event.h"
#include "game/kit/TarvoMode.h"
#include "game/kit/TarvoSettings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TarvoConfig;
class TarvoOverlay;

// One ad-side call the game made, as the kit saw it (newest last).
struct TarvoRequest {
    std::string operation;
    std::string place;
};

// Our offline publisher service kit: the only way the game reaches ads, the
// rating prompt and analytics. Everything is static and runs on the main
// thread, on the frames of the game loop (no threads): after init the kit
// initialises over a few frames, then loads a rewarded video and shows what
// the game asks for.
//
// Ads. The banner is a strip along the bottom of the screen, shown once the
// kit is ready. Interstitials and rewarded videos are full-screen overlays
// drawn above every page that take all input while shown; the rating prompt
// is a smaller dialog on a dimmed screen. An interstitial shows a countdown,
// then its close control; a rewarded video earns its reward only when watched
// to the end. Interstitials are paced: none before the kit is ready, none
// while another overlay is up, and none within the cooldown after the
// previous ad closed. The rating prompt is shown at most once per run.
//
// Callbacks. Every close callback is called exactly once and never inside the
// call that asked for the ad: the kit delivers it on its next frame step (the
// routine phase of a frame), on the main thread. A request the kit cannot
// serve closes at once that way (an interstitial without showing, a rewarded
// video with false).
//
// Analytics reports are appended as one JSON line each to "analytics.jsonl"
// in the player's data folder: {"event", "level", "score" or "parameter",
// "time" (UTC, ISO 8601)}; see TarvoAnalytics.
//
// The application and attribution keys are checked for their shape and kept
// in memory; they are never logged or written anywhere.
class Tarvo {
public:
    static constexpr std::string_view ANALYTICS_FILE = "analytics.jsonl";
    static constexpr std::string_view LEVEL_STARTED = "level_started";
    static constexpr std::string_view LEVEL_COMPLETED = "level_completed";
    static constexpr std::string_view LEVEL_FAILED = "level_failed";
    // The ad unit the loaded-video notification names when the game configured none.
    static constexpr std::string_view OFFLINE_REWARDED_UNIT = "tarvo-offline-rewarded";
    // Canvas orders of the kit: above every page of the game.
    static constexpr int BANNER_SORTING_ORDER = 31000;
    static constexpr int OVERLAY_SORTING_ORDER = 32000;

    // --- start-up ---
    // Starts the kit's initialisation and returns at once; a second call is ignored (logged).
    static void init(const TarvoConfig& config);
    // From 0 to 1; at least 1 once the kit is ready.
    static float initializedProgress();
    // The game's name from the configuration given to init (empty before).
    static const std::string& appName();

    // --- ads ---
    // Shows the banner (as soon as the kit is ready, when asked earlier).
    static void showBanner();
    // True when an interstitial can be shown now at `place`.
    static bool isInterstitialAvailable(std::string_view place);
    // Shows an interstitial at `place`; `onClosed` runs once when it has
    // closed (at once when none could be shown). True when one is shown.
    static bool showInterstitial(std::string_view place, std::function<void()> onClosed);
    // Shows a rewarded video at `place`; `onClosed(true)` only when it was watched to the end.
    static void showRewarded(std::string_view place, std::function<void(bool)> onClosed);
    // Shows the rate-the-app prompt; true when it is shown.
    static bool showRateAppPopup();

    // The ad mediation's notification: a rewarded video finished loading
    // (ad unit id, extra information). Raised from the kit's frame step.
    static engine::Event<std::string, std::string>& OnRewardedVideoLoaded();

    // --- analytics ---
    // Records that play of a level began.
    static void trackLevelStarted(int level);
    // Records a won level with its score.
    static void trackLevelCompleted(int level, int score);
    // Records a lost level with its score.
    static void trackLevelFailed(int level, int score);
    // Records a named event with one integer parameter.
    static void trackEvent(std::string_view eventName, int parameter);
    // Records a named event with one or two named integer fields (the second
    // left out when its name is empty).
    static void trackEvent(std::string_view eventName, std::string_view key, int value,
                           std::string_view secondKey = {}, int second = 0);
    // Full path of the analytics file in the current data folder.
    static std::string AnalyticsPath();
    // Reports not yet written to the file (the folder could not be written).
    static std::size_t PendingReports();

    // --- the kit's own controls (boot, tests, the bot) ---
    // How requests are answered (see TarvoMode); set before init or at any time.
    static void SetMode(TarvoMode mode);
    static TarvoMode mode();
    // Timings of initialisation, videos and pacing.
    static void SetSettings(const TarvoSettings& settings);
    static const TarvoSettings& settings();

    // --- what the kit shows (tests, the bot) ---
    static bool isBannerShown();
    // A rewarded video has loaded and none is playing.
    static bool isRewardedVideoReady();
    // The overlay on screen (interstitial, rewarded video or rating prompt), or null.
    static TarvoOverlay* CurrentOverlay();
    // The ad-side calls of this run, oldest first (the latest few hundred).
    static const std::vector<TarvoRequest>& Requests();
    // How many of the recorded calls were `operation` (optionally at `place`).
    static int CountRequests(std::string_view operation, std::string_view place = {});
};

} // namespace game
