#include "game/ads/Advertisment.h"

#include "game/ads/AnalyticsEvents.h"
#include "game/kit/Tarvo.h"
#include "game/progress/PlayerData.h"

namespace game {

void Advertisment::LevelStarted(int number) {
    Tarvo::trackLevelStarted(number);
}

void Advertisment::LevelFailed(int number) {
    Tarvo::trackLevelFailed(number, AnalyticsEvents::CountDeadsLevelFailed());
    AnalyticsEvents::SetCountDeadsLevelFailed(0);
}

void Advertisment::LevelComplete(int number) {
    Tarvo::trackLevelCompleted(number, AnalyticsEvents::CountDeadsLevelComplete());
    AnalyticsEvents::SetCountDeadsLevelFailed(0);
    AnalyticsEvents::SetCountDeadsLevelComplete(0);
}

void Advertisment::ReviveSkip(int levelNumber) {
    Tarvo::trackEvent("revive_skip", levelNumber);
}

bool Advertisment::ShowRateUs() {
    // The kit has no rating prompt yet; the rule of when to ask is the game's.
    return PlayerData::CurrentLevel() == 1;
}

void Advertisment::AdsOnVictory(std::function<void()> callBack) {
    // No interstitial can be shown yet, so the game goes on at once.
    if (callBack)
        callBack();
}

void Advertisment::AdsOnReviveClaim(std::function<void(bool)> callBack) {
    AdsClicked(std::move(callBack), "ad_rewarded_revive");
}

void Advertisment::AdsClicked(std::function<void(bool)> callBack, std::string_view) {
    // No rewarded video can be shown yet: the reward is not earned.
    if (callBack)
        callBack(false);
}

} // namespace game
