/*
 * Turns the game's ad and report requests into calls on the Tarvo kit. Level-end reports take
 * their score from the AnalyticsEvents counters and then zero them. The rewarded offers funnel
 * through AdsClicked and differ only in placement, while the interstitial checks availability
 * first. Loaded-video notices reach OnRewardedVideoLoadedEvent only once Init has connected them.
 */
#include "game/ads/Advertisment.h"

#include "game/ads/AnalyticsEvents.h"
#include "game/kit/Tarvo.h"
#include "game/progress/PlayerData.h"
#include "game/progress/WonLevel.h"

namespace game {

void Advertisment::LevelStarted(int number) {
    Tarvo::trackLevelStarted(number);
}

void Advertisment::LevelFailed(int number) {
    // The counter must be read before the next line clears it; swapped, the report would carry 0.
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

void Advertisment::WheelBought(int look, int price) {
    Tarvo::trackEvent("wheel_bought", "look", look, "price", price);
}

void Advertisment::WheelSelected(int look) {
    Tarvo::trackEvent("wheel_selected", "look", look);
}

void Advertisment::Init() {
    // Guards only the connection: a repeated Init still asks for the banner. After a reset
    // disconnects it, Init connects anew.
    if (!_forwarding.Connected())
        _forwarding =
            engine::Connect(Tarvo::OnRewardedVideoLoaded(), [](std::string adUnitId, std::string info) {
                OnRewardedVideoLoadedEvent.Raise(adUnitId, info);
            });
    ShowBanner();
}

void Advertisment::ShowBanner() {
    Tarvo::showBanner();
}

bool Advertisment::ShowRateUs() {
    if (WonLevel::Last().level != 1)
        return false;
    // True means the prompt was asked for, not that it appeared.
    Tarvo::showRateAppPopup();
    return true;
}

void Advertisment::AdsOnVictory(std::function<void()> callBack) {
    if (Tarvo::isInterstitialAvailable(LEVEL_COMPLETED_PLACE)) {
        Tarvo::showInterstitial(LEVEL_COMPLETED_PLACE, std::move(callBack));
        return;
    }
    // Calling an empty std::function throws, hence the check. The return above keeps a callback
    // already moved into the kit from being used here.
    if (callBack)
        callBack();
}

void Advertisment::AdsOnReviveClaim(std::function<void(bool)> callBack) {
    AdsClicked(std::move(callBack), REVIVE_PLACE);
}

bool Advertisment::IsRewardedVideoAvailable() {
    return Tarvo::isRewardedVideoReady();
}

void Advertisment::AdsOnBonusCrystalsClaim(std::function<void(bool)> callBack) {
    AdsClicked(std::move(callBack), BONUS_CRYSTALS_PLACE);
}

void Advertisment::AdsOnChestRoomKeyClaim(std::function<void(bool)> callBack) {
    AdsClicked(std::move(callBack), CHEST_ROOM_PLACE);
}

void Advertisment::AdsClicked(std::function<void(bool)> callBack, std::string_view key) {
    Tarvo::showRewarded(key, std::move(callBack));
}

} // namespace game
