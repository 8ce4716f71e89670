#include "game/progress/PlayerData.h"

#include "engine/audio/Audio.h"
#include "engine/storage/PlayerStorage.h"
#include "game/common/CPrint.h"
#include "game/progress/StoredValue.h"

#include <algorithm>

namespace game {
namespace {
using engine::PlayerStorage;

void Write(std::string_view key, int value) {
    PlayerStorage::SetInt(key, value);
}
} // namespace

void PlayerData::Init() {
    Load();
}

void PlayerData::Load() {
    // A value outside its range can only come from a damaged or edited save;
    // it is repaired here and written back by Save below.
    _currentLevel = StoredValue::Read(LEVEL_KEY, 1, LEVEL_RANGE);
    _countСrystals = StoredValue::Read(CRYSTAL_KEY, 0, CRYSTAL_RANGE);
    _bonusLevelIndexGenerated = StoredValue::Read(BONUS_LEVEL_KEY, 0, BONUS_LEVEL_RANGE);
    _analyticsLevelIndex = StoredValue::Read(ANALYTICS_LEVEL_KEY, 1, LEVEL_RANGE);
    _soundEnabled = StoredValue::Read(SOUND_KEY, 1, SOUND_RANGE) == 1;
    _shownHeldBack = 0;
    CurrentLevelChanged.Raise(_currentLevel);
    CountСrystalsChanged.Raise(_countСrystals);
    _shownAnnounced = ShownCrystals();
    ShownCrystalsChanged.Raise(_shownAnnounced);
    engine::Audio::SetEnabled(_soundEnabled);
    // The switch is not part of the progress Save writes; it goes back with the same flush.
    Write(SOUND_KEY, _soundEnabled ? 1 : 0);
    Save();
}

void PlayerData::Save() {
    Write(LEVEL_KEY, _currentLevel);
    Write(CRYSTAL_KEY, _countСrystals);
    Write(BONUS_LEVEL_KEY, _bonusLevelIndexGenerated);
    Write(ANALYTICS_LEVEL_KEY, _analyticsLevelIndex);
    PlayerStorage::Save();
}

void PlayerData::SetCurrentLevel(int value) {
    const int valid = LEVEL_RANGE.Clamp(value);
    if (valid == _currentLevel)
        return;
    _currentLevel = valid;
    Save();
    CurrentLevelChanged.Raise(_currentLevel);
}

void PlayerData::SetCountСrystals(int value) {
    const int valid = CRYSTAL_RANGE.Clamp(value);
    if (valid == _countСrystals)
        return;
    _countСrystals = valid;
    CPrint::print("Crystal balance", _countСrystals);
    CountСrystalsChanged.Raise(_countСrystals);
    Save();
    AnnounceShown();
}

void PlayerData::AddCrystals(int amount) {
    // Summed wide, so no payout or spend can wrap the balance.
    const long long sum = static_cast<long long>(_countСrystals) + amount;
    SetCountСrystals(static_cast<int>(std::clamp<long long>(sum, CRYSTAL_RANGE.lo, CRYSTAL_RANGE.hi)));
}

int PlayerData::ShownCrystals() {
    return std::max(_countСrystals - _shownHeldBack, 0);
}

void PlayerData::AddCrystalsHeldBack(int amount) {
    if (amount <= 0)
        return;
    // Only what the balance's range lets in is held back.
    const long long sum = static_cast<long long>(_countСrystals) + amount;
    _shownHeldBack += static_cast<int>(std::min<long long>(sum, CRYSTAL_RANGE.hi)) - _countСrystals;
    AddCrystals(amount);
}

void PlayerData::ReleaseShown(int amount) {
    if (amount <= 0 || _shownHeldBack == 0)
        return;
    _shownHeldBack = std::max(_shownHeldBack - amount, 0);
    AnnounceShown();
}

void PlayerData::AnnounceShown() {
    const int shown = ShownCrystals();
    if (shown == _shownAnnounced)
        return;
    _shownAnnounced = shown;
    ShownCrystalsChanged.Raise(shown);
}

void PlayerData::SetAnalyticsLevelIndex(int value) {
    _analyticsLevelIndex = LEVEL_RANGE.Clamp(value);
    Save();
}

void PlayerData::SetSoundEnabled(bool value) {
    if (value == _soundEnabled)
        return;
    _soundEnabled = value;
    // Flushed at once, or with the step of progress open around it.
    Write(SOUND_KEY, value ? 1 : 0);
    PlayerStorage::Save();
    engine::Audio::SetEnabled(value);
    SoundEnabledChanged.Raise(value);
}

void PlayerData::SetBonusLevelIndexGenerated(int value) {
    const int valid = BONUS_LEVEL_RANGE.Clamp(value);
    if (valid == _bonusLevelIndexGenerated)
        return;
    _bonusLevelIndexGenerated = valid;
    Save();
}

} // namespace game
