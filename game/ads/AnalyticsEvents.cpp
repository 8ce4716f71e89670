#include "game/ads/AnalyticsEvents.h"

#include "engine/storage/PlayerStorage.h"
#include "game/progress/StoredValue.h"

#include <limits>

namespace game {
namespace {
// A counter only ever counts up from 0; its setter and its loader share the range.
constexpr ValueRange COUNTER_RANGE{0, std::numeric_limits<int>::max()};

void Store(std::string_view key, int value) {
    engine::PlayerStorage::SetInt(key, value);
    engine::PlayerStorage::Save();
}

// A counter is never negative; a repaired value is written back at once.
int Load(std::string_view key, void (*set)(int)) {
    const int valid = StoredValue::Read(key, 0, COUNTER_RANGE);
    if (valid != engine::PlayerStorage::GetInt(key, 0))
        set(valid);
    return valid;
}
} // namespace

void AnalyticsEvents::Init() {
    _countDeadsLevelFailed = Load(FAILED_KEY, &SetCountDeadsLevelFailed);
    _countDeadsLevelComplete = Load(COMPLETE_KEY, &SetCountDeadsLevelComplete);
}

void AnalyticsEvents::SetCountDeadsLevelFailed(int value) {
    _countDeadsLevelFailed = COUNTER_RANGE.Clamp(value);
    Store(FAILED_KEY, _countDeadsLevelFailed);
}

void AnalyticsEvents::SetCountDeadsLevelComplete(int value) {
    _countDeadsLevelComplete = COUNTER_RANGE.Clamp(value);
    Store(COMPLETE_KEY, _countDeadsLevelComplete);
}

} // namespace game
