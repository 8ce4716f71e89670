#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"

#include <string_view>

namespace game {

// The player's lasting progress: the level the generator builds next, the
// crystal balance, the level number reported to analytics and the bonus-level
// index; and the player's sound switch. A static holder loaded once at start-up from the player storage and
// written back (with a flush) whenever a value changes, so progress survives
// a restart. The crystal names carry the Cyrillic capital Es (U+0421) after
// "Count", exactly like the storage key "Сrystal".
class PlayerData {
public:
    // Storage keys, byte for byte. The crystal key begins with U+0421 and the
    // bonus key with one space.
    static constexpr std::string_view LEVEL_KEY = "levelIndex";
    static constexpr std::string_view CRYSTAL_KEY = "\u0421rystal";
    static constexpr std::string_view BONUS_LEVEL_KEY = " BonusLevelIndexGenerated";
    static constexpr std::string_view ANALYTICS_LEVEL_KEY = "AnalyticsLevelIndex";
    // 1 while the player has sound on (the default), 0 when switched off.
    static constexpr std::string_view SOUND_KEY = "SoundEnabled";
    // The ranges of stored values: levels (and bonus levels) beyond any
    // player's reach, crystals far beyond any payout, both far from overflow.
    static constexpr int MAX_LEVEL = 1000000;
    static constexpr int MAX_CRYSTALS = 1000000000;

    // Raised with the new level number after it has been stored.
    static inline engine::Event<int> CurrentLevelChanged;
    // Raised with the new crystal balance, before it is stored.
    static inline engine::Event<int> CountСrystalsChanged;
    // Raised with the sound switch's new state, after it is stored.
    static inline engine::Event<bool> SoundEnabledChanged;

    // Loads the stored progress; called once by the start-up sequence.
    static void Init();
    // Reads the four keys and the sound switch (a value out of range is
    // reported and repaired), raises both change events, hands the switch to
    // the sound device and writes everything back.
    static void Load();
    // Writes the four keys in their fixed order, then flushes the store once.
    static void Save();

    // The level number the generator builds next (1 for the first level).
    static int CurrentLevel() { return _currentLevel; }
    // A different value is stored (negatives as 0) and saved, then announced.
    static void SetCurrentLevel(int value);

    // The crystal balance.
    static int CountСrystals() { return _countСrystals; }
    // A different value is stored (negatives as 0), logged, announced, then saved.
    static void SetCountСrystals(int value);

    // The level number that travels with the analytics reports.
    static int AnalyticsLevelIndex() { return _analyticsLevelIndex; }
    // Stores the value as given (no bound, no event) and saves, even when unchanged.
    static void SetAnalyticsLevelIndex(int value);

    // How many bonus levels have been generated so far: read at start-up,
    // written back with every save.
    static int BonusLevelIndexGenerated() { return _bonusLevelIndexGenerated; }
    // Stores a new count of bonus levels generated and saves.
    static void SetBonusLevelIndexGenerated(int value);

    // Whether the player has sound on.
    static bool SoundEnabled() { return _soundEnabled; }
    // A different value is stored and flushed (with the step of progress
    // open around it, if any), handed to the sound device, then announced.
    static void SetSoundEnabled(bool value);

private:
    static inline int _currentLevel = 1;
    static inline int _countСrystals = 0;
    static inline int _bonusLevelIndexGenerated = 0;
    static inline int _analyticsLevelIndex = 0;
    static inline bool _soundEnabled = true;
    // A fresh launch: level 1 and everything else 0 until Init has read the store.
    static inline engine::ResetHook _reset{[] {
        _currentLevel = 1;
        _countСrystals = 0;
        _bonusLevelIndexGenerated = 0;
        _analyticsLevelIndex = 0;
        _soundEnabled = true;
        CurrentLevelChanged.Clear();
        CountСrystalsChanged.Clear();
        SoundEnabledChanged.Clear();
    }};
};

} // namespace game
