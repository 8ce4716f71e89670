#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

// The game's side of the publisher's service kit: every screen asks for ads
// and every report goes out through these static operations. This part holds
// the four analytics reports of a level's life.
class Advertisment {
public:
    // Play of level `number` began (one report per attempt).
    static void LevelStarted(int number);
    // Level `number` was lost; the score is the failed-deaths counter, which is then cleared.
    static void LevelFailed(int number);
    // The player continued past won level `number`; the score is the completed-deaths
    // counter; both counters are then cleared.
    static void LevelComplete(int number);
    // The player declined a revive on level `levelNumber`.
    static void ReviveSkip(int levelNumber);

    // Raised with the ad unit id and extra information whenever a rewarded video has loaded.
    static inline engine::Event<std::string, std::string> OnRewardedVideoLoadedEvent;
    // On level 1 asks for the rate-the-app prompt and returns true; otherwise false.
    static bool ShowRateUs();
    // The interstitial after a won level; `callBack` runs when it closes, or at
    // once when none is available.
    static void AdsOnVictory(std::function<void()> callBack);
    // The rewarded video of the revive offer; `callBack` hears whether it was watched.
    static void AdsOnReviveClaim(std::function<void(bool)> callBack);
    // A rewarded video at placement `key`; `callBack` hears whether it was watched.
    static void AdsClicked(std::function<void(bool)> callBack, std::string_view key);

private:
    static inline engine::ResetHook _reset{[] { OnRewardedVideoLoadedEvent.Clear(); }};
};

} // namespace game
