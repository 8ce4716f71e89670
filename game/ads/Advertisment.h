#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

// The game's side of the publisher's service kit: every screen asks for ads
// and every report goes out through these static operations. It knows the
// placement names, the rules of when an interstitial, a rewarded video, the
// banner and the rating prompt are asked for, and the four analytics reports
// of a level's life. The kit decides what it can show at each moment; the
// game never waits for it.
class Advertisment {
public:
    // Placement names: the interstitial after a won level and the rewarded videos.
    static constexpr std::string_view LEVEL_COMPLETED_PLACE = "ad_interstitial_level_completed";
    static constexpr std::string_view REVIVE_PLACE = "ad_rewarded_revive";
    static constexpr std::string_view BONUS_CRYSTALS_PLACE = "ad_rewarded_claim_bonus_crystals";
    static constexpr std::string_view CHEST_ROOM_PLACE = "ad_rewarded_chestRoom";
    // Named by ad buttons only; never shown.
    static constexpr std::string_view SKIP_PLACE = "ad_rewarded_skip";
    static constexpr std::string_view UNLOCK_NEW_ITEM_PLACE = "ad_rewarded_unlock_new_item";

    // Play of level `number` began (one report per attempt).
    static void LevelStarted(int number);
    // Level `number` was lost; the score is the failed-deaths counter, which is then cleared.
    static void LevelFailed(int number);
    // The player continued past won level `number`; the score is the completed-deaths
    // counter; both counters are then cleared.
    static void LevelComplete(int number);
    // The player declined a revive on level `levelNumber`.
    static void ReviveSkip(int levelNumber);
    // The player bought wheel look `look` in the garage for `price` crystals.
    static void WheelBought(int look, int price);
    // The player chose wheel look `look` for the wheel to wear.
    static void WheelSelected(int look);

    // Raised with the ad unit id and extra information whenever a rewarded video has loaded.
    static inline engine::Event<std::string, std::string> OnRewardedVideoLoadedEvent;

    // Forwards the kit's rewarded-video-loaded notifications to OnRewardedVideoLoadedEvent,
    // then shows the banner. Called by the start-up sequence; calling it again
    // does not forward twice.
    static void Init();
    // Asks the kit to show its banner.
    static void ShowBanner();
    // After the first level was won (WonLevel, the level number has moved on
    // by then) asks for the rate-the-app prompt and returns true; otherwise false.
    static bool ShowRateUs();
    // The interstitial after a won level; `callBack` runs when it closes, or
    // at once (inside this call) when none is available.
    static void AdsOnVictory(std::function<void()> callBack);
    // True when the kit has a rewarded video ready to play now.
    static bool IsRewardedVideoAvailable();
    // The rewarded video of the revive offer; `callBack` hears whether it was watched.
    static void AdsOnReviveClaim(std::function<void(bool)> callBack);
    // The rewarded video of the bonus level's five-fold crystals.
    static void AdsOnBonusCrystalsClaim(std::function<void(bool)> callBack);
    // The rewarded video of the chest room's free keys.
    static void AdsOnChestRoomKeyClaim(std::function<void(bool)> callBack);
    // A rewarded video at placement `key`, asked for without checking that one
    // is ready; the kit calls `callBack` with whether it was watched when it closes.
    static void AdsClicked(std::function<void(bool)> callBack, std::string_view key);

private:
    // The kit's loaded-video notification, forwarded once however often Init runs.
    static inline engine::ScopedConnection _forwarding;
    static inline engine::ResetHook _reset{[] {
        OnRewardedVideoLoadedEvent.Clear();
        _forwarding.Disconnect();
    }};
};

} // namespace game
