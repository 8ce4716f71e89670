/*
 * Keeps one kit state in memory and moves it forward from a single per-frame step, Tick. Public
 * calls read or change that state and return at once. Tick advances a clock, finishes start-up,
 * completes a rewarded load and delivers close callbacks, which reach it through the queue that
 * Later fills. Overlays report their closing through a lambda that starts the cooldown before
 * queueing the game's callback. Analytics calls bypass this state and go straight to
 * TarvoAnalytics, so they need neither init nor the frame step.
 */
#include "game/kit/Tarvo.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/kit/TarvoAnalytics.h"
#include "game/kit/TarvoBanner.h"
#include "game/kit/TarvoConfig.h"
#include "game/kit/TarvoInterstitial.h"
#include "game/kit/TarvoRatePrompt.h"
#include "game/kit/TarvoRewarded.h"

#include <algorithm>

namespace game {
namespace {
// Once 500 calls are held, the 501st pushes out the oldest, so counts taken from the list cover
// only the latest 500.
constexpr std::size_t MAX_REQUESTS = 500;
constexpr std::size_t APP_KEY_LENGTH = 7;
constexpr std::size_t ATTRIBUTION_KEY_LENGTH = 32;
constexpr std::string_view LOADED_INFO = "network=offline";

// Everything a reset must forget apart from the loaded event, held in one struct so that assigning
// a fresh one clears it all.
struct KitState {
    TarvoMode mode = TarvoMode::Simulated;
    TarvoSettings settings;
    std::string appName;
    // Kept for the services that would use them; never logged or written.
    std::string appKey;
    std::string attributionKey;
    std::string rewardedUnit;

    // Set by init, while ready follows once initSeconds have passed; between the two, initElapsed
    // grows on each step.
    bool initCalled = false;
    float initElapsed = 0;
    bool ready = false;
    // Real seconds the kit has seen since its first frame step.
    double clock = 0;

    // Remembers a showBanner call made before the kit was ready, so that BecomeReady can answer
    // it.
    bool bannerRequested = false;
    engine::Ref<TarvoBanner> banner;

    // At most one of rewardedReady and rewardedLoading is true: a load starts only when both are
    // false, and finishing it swaps them.
    bool rewardedReady = false;
    bool rewardedLoading = false;
    // The clock value at which the current load is due to finish, set when the load starts; it has
    // meaning only while rewardedLoading is true.
    double rewardedLoadedAt = 0;

    // Tells "no ad has closed yet" apart from an ad that closed at clock 0, so the first
    // interstitial waits for no cooldown.
    bool anyAdClosed = false;
    double lastAdClosedAt = 0;
    // The one slot shared by interstitials, rewarded videos and the rating prompt, which is how
    // each of them blocks the others.
    engine::Ref<TarvoOverlay> overlay;
    bool ratePromptShown = false;

    // Callbacks for the next frame step, in the order they were due.
    std::vector<std::function<void()>> due;
    std::vector<TarvoRequest> requests;
    engine::ScopedConnection hook;
};

KitState& S() {
    static KitState state;
    return state;
}

engine::Event<std::string, std::string>& LoadedEvent() {
    static engine::Event<std::string, std::string> event;
    return event;
}

void Tick();

// A reset replaces the state and its connection with it, so the hook is checked wherever the kit
// needs a step rather than added once at start-up.
void EnsureHook() {
    KitState& s = S();
    if (!s.hook.Connected())
        s.hook = engine::World::AddHook(engine::FramePhase::Routines, Tick);
}

// Mode and settings return to their defaults too, so anything that changes them has to do so again
// after a reset. The event lives outside KitState and is cleared separately.
const engine::ResetHook RESET{[] {
    S() = KitState{};
    LoadedEvent().Clear();
}};

void Record(std::string_view operation, std::string_view place) {
    KitState& s = S();
    if (s.requests.size() >= MAX_REQUESTS)
        s.requests.erase(s.requests.begin());
    s.requests.push_back({std::string(operation), std::string(place)});
}

// Runs `callback` on the kit's next frame step.
void Later(std::function<void()> callback) {
    // Makes sure a step will come even when init was not called; otherwise a callback queued that
    // early would wait in the list.
    EnsureHook();
    S().due.push_back(std::move(callback));
}

bool IsLowerOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool IsUpperOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool Matches(std::string_view key, std::size_t length, bool (*allowed)(char)) {
    // The length test also rejects an empty key, which all_of alone would accept.
    return key.size() == length && std::all_of(key.begin(), key.end(), allowed);
}

// Checks the keys' shape; the values themselves never reach the log.
void CheckKeys(const TarvoConfig& config) {
    // These checks only log: init goes on and stores the keys whatever the result. A missing
    // application key is worth an information line, a misshapen one an error.
    if (config.appKey.empty())
        engine::Log::Info("Tarvo: no application key is configured; the kit runs offline");
    else if (!Matches(config.appKey, APP_KEY_LENGTH, IsLowerOrDigit))
        engine::Log::Error(
            "Tarvo: the application key is malformed (expected 7 lower-case letters or digits); "
            "the kit runs offline");
    if (!config.attributionApiKey.empty() &&
        !Matches(config.attributionApiKey, ATTRIBUTION_KEY_LENGTH, IsUpperOrDigit))
        engine::Log::Error(
            "Tarvo: the attribution key is malformed (expected 32 upper-case letters or digits); "
            "attribution is off");
}

void StartRewardedLoad() {
    KitState& s = S();
    // Calling this at a wrong moment is harmless: a loaded video is kept, and a running load keeps
    // its due time.
    if (s.mode == TarvoMode::None || s.rewardedReady || s.rewardedLoading)
        return;
    s.rewardedLoading = true;
    // With the clock at 10 and a load time of 3 seconds, the video becomes ready on the first step
    // at or after 13.
    s.rewardedLoadedAt = s.clock + s.settings.rewardedLoadSeconds;
}

void ShowBannerNow() {
    KitState& s = S();
    // Asking again while the banner exists changes nothing; once it has been destroyed the
    // reference is empty and the next request makes a new one.
    if (!s.banner)
        s.banner = TarvoBanner::Create();
}

void BecomeReady() {
    KitState& s = S();
    s.ready = true;
    engine::Log::Info("Tarvo: ready");
    StartRewardedLoad();
    if (s.bannerRequested && s.mode != TarvoMode::None)
        ShowBannerNow();
}

// An ad closed now: pacing counts from here.
void AdClosed() {
    // Instant mode calls this as well, so the cooldown applies there too. The rating prompt does
    // not, so closing it delays no interstitial.
    KitState& s = S();
    s.anyAdClosed = true;
    s.lastAdClosedAt = s.clock;
}

void Tick() {
    KitState& s = S();
    const float seconds = engine::Time::unscaledDeltaTime();
    s.clock += seconds;
    // Start-up is handled before loading, so a load with zero seconds that BecomeReady starts here
    // finishes in this same step.
    if (s.initCalled && !s.ready) {
        s.initElapsed += seconds;
        if (s.initElapsed >= s.settings.initSeconds)
            BecomeReady();
    }
    if (s.rewardedLoading && s.clock >= s.rewardedLoadedAt) {
        // The flags change before the event is raised, so a listener that asks for the video
        // straight away finds it ready.
        s.rewardedLoading = false;
        s.rewardedReady = true;
        LoadedEvent().Raise(s.rewardedUnit, std::string(LOADED_INFO));
    }
    // Callbacks may ask for more ads; those wait for the next step.
    std::vector<std::function<void()>> due;
    // The list is swapped out before it is walked because a callback may call Later, and growing
    // the vector inside the loop would invalidate the iteration.
    due.swap(S().due);
    for (std::function<void()>& callback : due)
        callback();
}

bool OverlayShown() {
    TarvoOverlay* overlay = S().overlay.Get();
    // An overlay object can outlive its closing, so a closed one counts as gone just like a
    // destroyed one.
    return overlay && !overlay->isClosed();
}

// The kit's pacing of interstitials.
bool InterstitialAvailable(std::string_view place) {
    const KitState& s = S();
    if (place.empty() || s.mode == TarvoMode::None || !s.ready || OverlayShown())
        return false;
    // If the last ad closed at 40 and the cooldown is 30 seconds, the next interstitial is
    // available from 70 on.
    return !s.anyAdClosed || s.clock - s.lastAdClosedAt >= s.settings.interstitialCooldownSeconds;
}
} // namespace

std::optional<TarvoMode> TarvoModeFromName(std::string_view name) {
    for (const auto& entry : engine::EnumTable<TarvoMode>::entries)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

void Tarvo::init(const TarvoConfig& config) {
    KitState& s = S();
    // The first configuration stays in force; a second call changes neither names nor keys.
    if (s.initCalled) {
        engine::Log::Error("Tarvo: init was called again; the kit is already starting");
        return;
    }
    CheckKeys(config);
    s.initCalled = true;
    s.appName = config.appName;
    s.appKey = config.appKey;
    s.attributionKey = config.attributionApiKey;
    s.rewardedUnit =
        config.rewardedAdUnitId.empty() ? std::string(OFFLINE_REWARDED_UNIT) : config.rewardedAdUnitId;
    // The analytics file's path is made now, not by the first report in play.
    TarvoAnalytics::Path();
    EnsureHook();
    // With no start-up time the kit is ready before init returns, yet the loaded event still waits
    // for a frame step.
    if (s.settings.initSeconds <= 0)
        BecomeReady();
}

float Tarvo::initializedProgress() {
    const KitState& s = S();
    if (s.ready)
        return 1.0f;
    if (!s.initCalled || s.settings.initSeconds <= 0)
        return 0.0f;
    // Capped so that 1 is reported only by a ready kit: 1.995 of 2 seconds would be 0.9975 and is
    // given as 0.99. The check above keeps the divisor positive.
    return std::clamp(s.initElapsed / s.settings.initSeconds, 0.0f, 0.99f);
}

void Tarvo::showBanner() {
    KitState& s = S();
    Record("showBanner", {});
    s.bannerRequested = true;
    if (s.ready && s.mode != TarvoMode::None)
        ShowBannerNow();
}

bool Tarvo::isInterstitialAvailable(std::string_view place) {
    // Questions are recorded too. showInterstitial uses the internal check instead, so showing an
    // ad does not add a question to the list.
    Record("isInterstitialAvailable", place);
    return InterstitialAvailable(place);
}

bool Tarvo::showInterstitial(std::string_view place, std::function<void()> onClosed) {
    Record("showInterstitial", place);
    const bool available = InterstitialAvailable(place);
    // The wrapper lets the game pass an empty function, which would throw if it were called
    // directly.
    auto closed = [onClosed = std::move(onClosed)] {
        if (onClosed)
            onClosed();
    };
    if (!available) {
        Later(std::move(closed));
        return false;
    }
    engine::Log::InfoF("Tarvo: interstitial at \"{}\"", place);
    if (S().mode == TarvoMode::Instant) {
        AdClosed();
        Later(std::move(closed));
        return true;
    }
    S().overlay = TarvoInterstitial::Show(std::string(place), S().settings.interstitialCountdownSeconds,
                                          [closed = std::move(closed)](bool) mutable {
                                              // The cooldown starts at the moment of closing, one
                                              // step before the game hears of it, so a new request
                                              // made from onClosed is already paced.
                                              AdClosed();
                                              Later(std::move(closed));
                                          });
    return true;
}

void Tarvo::showRewarded(std::string_view place, std::function<void(bool)> onClosed) {
    Record("showRewarded", place);
    KitState& s = S();
    auto closed = [onClosed = std::move(onClosed)](bool earned) {
        if (onClosed)
            onClosed(earned);
    };
    if (place.empty() || s.mode == TarvoMode::None) {
        Later([closed] { closed(false); });
        return;
    }
    // Instant mode grants the reward without looking at rewardedReady, so it works before init and
    // before any load.
    if (s.mode == TarvoMode::Instant) {
        AdClosed();
        Later([closed] { closed(true); });
        return;
    }
    if (!s.rewardedReady || OverlayShown()) {
        Later([closed] { closed(false); });
        return;
    }
    engine::Log::InfoF("Tarvo: rewarded video at \"{}\"", place);
    // The video is used up on showing, even if it is closed early. StartRewardedLoad does nothing
    // while this flag is set, so it must be cleared before the close callback runs.
    s.rewardedReady = false;
    s.overlay = TarvoRewarded::Show(std::string(place), s.settings.rewardedSeconds, [closed](bool earned) {
        AdClosed();
        StartRewardedLoad();
        Later([closed, earned] { closed(earned); });
    });
}

bool Tarvo::showRateAppPopup() {
    Record("showRateAppPopup", {});
    KitState& s = S();
    // The instant and silent modes never stop the game with a dialog.
    if (s.mode != TarvoMode::Simulated || s.ratePromptShown || OverlayShown())
        return false;
    // Set on showing, not on an answer, so a dismissed prompt does not come back until a reset.
    s.ratePromptShown = true;
    EnsureHook();
    s.overlay = TarvoRatePrompt::Show(s.settings.rateThanksSeconds, [](bool) {});
    return true;
}

engine::Event<std::string, std::string>& Tarvo::OnRewardedVideoLoaded() {
    return LoadedEvent();
}

void Tarvo::trackLevelStarted(int level) {
    TarvoAnalytics::Append({LEVEL_STARTED, "level", level});
}

void Tarvo::trackLevelCompleted(int level, int score) {
    TarvoAnalytics::Append({LEVEL_COMPLETED, "level", level, "score", score});
}

void Tarvo::trackLevelFailed(int level, int score) {
    TarvoAnalytics::Append({LEVEL_FAILED, "level", level, "score", score});
}

void Tarvo::trackEvent(std::string_view eventName, int parameter) {
    TarvoAnalytics::Append({eventName, "parameter", parameter});
}

void Tarvo::trackEvent(std::string_view eventName, std::string_view key, int value,
                       std::string_view secondKey, int second) {
    TarvoAnalytics::Append({eventName, key, value, secondKey, second});
}

std::string Tarvo::AnalyticsPath() {
    return TarvoAnalytics::Path();
}

std::size_t Tarvo::PendingReports() {
    return TarvoAnalytics::Pending();
}

void Tarvo::SetMode(TarvoMode mode) {
    // Later requests read the new mode; a load already under way still finishes in Tick.
    S().mode = mode;
}

const std::string& Tarvo::appName() {
    return S().appName;
}

TarvoMode Tarvo::mode() {
    return S().mode;
}

void Tarvo::SetSettings(const TarvoSettings& settings) {
    // Start-up and cooldown read the settings live, while a rewarded load already started keeps
    // the due time computed from the old ones.
    S().settings = settings;
}

const TarvoSettings& Tarvo::settings() {
    return S().settings;
}

bool Tarvo::isBannerShown() {
    return static_cast<bool>(S().banner);
}

bool Tarvo::isRewardedVideoReady() {
    // Without ads nothing is ever ready, whatever was loaded before the switch.
    return S().mode != TarvoMode::None && S().rewardedReady && !OverlayShown();
}

TarvoOverlay* Tarvo::CurrentOverlay() {
    return OverlayShown() ? S().overlay.Get() : nullptr;
}

const std::vector<TarvoRequest>& Tarvo::Requests() {
    // This is the live list: the next recorded call may move or drop its entries, so copy what
    // must be kept.
    return S().requests;
}

int Tarvo::CountRequests(std::string_view operation, std::string_view place) {
    return static_cast<int>(
        std::count_if(S().requests.begin(), S().requests.end(), [&](const TarvoRequest& r) {
            return r.operation == operation && (place.empty() || r.place == place);
        }));
}

} // namespace game
