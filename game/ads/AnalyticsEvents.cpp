#include "game/ads/AnalyticsEvents.h"

#include "engine/storage/PlayerStorage.h"

namespace game {
namespace {
void Store(std::string_view key, int value) {
    engine::PlayerStorage::SetInt(key, value);
    engine::PlayerStorage::Save();
}
} // namespace

void AnalyticsEvents::Init() {
    _countDeadsLevelFailed = engine::PlayerStorage::GetInt(FAILED_KEY, 0);
    _countDeadsLevelComplete = engine::PlayerStorage::GetInt(COMPLETE_KEY, 0);
}

void AnalyticsEvents::SetCountDeadsLevelFailed(int value) {
    _countDeadsLevelFailed = value;
    Store(FAILED_KEY, value);
}

void AnalyticsEvents::SetCountDeadsLevelComplete(int value) {
    _countDeadsLevelComplete = value;
    Store(COMPLETE_KEY, value);
}

} // namespace game
