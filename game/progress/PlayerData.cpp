#include "game/progress/PlayerData.h"

#include "engine/audio/Audio.h"
#include "engine/storage/PlayerStorage.h"
#include "game/common/CPrint.h"
#include "game/progress/StoredValue.h"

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
    _currentLevel = StoredValue::Read(LEVEL_KEY, 1, 1, MAX_LEVEL);
    _countСrystals = StoredValue::Read(CRYSTAL_KEY, 0, 0, MAX_CRYSTALS);
    _bonusLevelIndexGenerated = StoredValue::Read(BONUS_LEVEL_KEY, 0, 0, MAX_LEVEL);
    _analyticsLevelIndex = StoredValue::Read(ANALYTICS_LEVEL_KEY, 1, 1, MAX_LEVEL);
    _soundEnabled = StoredValue::Read(SOUND_KEY, 1, 0, 1) == 1;
    CurrentLevelChanged.Raise(_currentLevel);
    CountСrystalsChanged.Raise(_countСrystals);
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
    if (value == _currentLevel)
        return;
    _currentLevel = value < 0 ? 0 : value;
    Save();
    CurrentLevelChanged.Raise(_currentLevel);
}

void PlayerData::SetCountСrystals(int value) {
    if (value == _countСrystals)
        return;
    _countСrystals = value < 0 ? 0 : value;
    CPrint::print(_countСrystals);
    CountСrystalsChanged.Raise(_countСrystals);
    Save();
}

void PlayerData::SetAnalyticsLevelIndex(int value) {
    _analyticsLevelIndex = value;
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
    if (value == _bonusLevelIndexGenerated)
        return;
    _bonusLevelIndexGenerated = value;
    Save();
}

} // namespace game
