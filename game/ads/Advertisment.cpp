#include "game/ads/Advertisment.h"

#include "game/ads/AnalyticsEvents.h"
#include "game/kit/Tarvo.h"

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

} // namespace game
