#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "game/progress/StoredValue.h"

#include <string_view>

namespace game {

// The player's lasting progress: the level the generator builds next, the
// crystal balance, the level number reported to analytics and the bonus-level
// index; and the player's sound switch. A static holder loaded once at start-up from the player storage and
// written back (with a flush, or with the commit of the moment open around
// it) whenever a value changes, so progress survives a restart. Each value
// has one range, which its setter and the loader both apply. The crystal names carry the Cyrillic capital Es
// (U+0421) after "Count", exactly like the storage key "Сrystal".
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
    static constexpr ValueRange LEVEL_RANGE{1, MAX_LEVEL};
    static constexpr ValueRange CRYSTAL_RANGE{0, MAX_CRYSTALS};
    static constexpr ValueRange BONUS_LEVEL_RANGE{0, MAX_LEVEL};
    static constexpr ValueRange SOUND_RANGE{0, 1};

    // Raised with the new level number after it has been stored.
    static inline engine::Event<int> CurrentLevelChanged;
    // Raised with the new crystal balance, before it is stored.
    static inline engine::Event<int> CountСrystalsChanged;
    // Raised with the balance the counters show whenever it changes.
    static inline engine::Event<int> ShownCrystalsChanged;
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
    // A different value is stored (bounded to LEVEL_RANGE) and saved, then announced.
    static void SetCurrentLevel(int value);

    // The crystal balance.
    static int CountСrystals() { return _countСrystals; }
    // A different value is stored (bounded to CRYSTAL_RANGE), logged, announced, then saved.
    static void SetCountСrystals(int value);
    // Adds to the balance (a payout; negative to spend), without passing its range.
    static void AddCrystals(int amount);

    // The balance the crystal counters show: the stored one less what a
    // payout flight still brings to them. A payout is stored whole the moment
    // it is earned; its flight only shows it arriving.
    static int ShownCrystals();
    // Adds a payout to the balance (stored at once, like AddCrystals) but
    // keeps it off the counters until its flight releases it.
    static void AddCrystalsHeldBack(int amount);
    // `amount` of what was held back has arrived at the counters.
    static void ReleaseShown(int amount);

    // The level number that travels with the analytics reports.
    static int AnalyticsLevelIndex() { return _analyticsLevelIndex; }
    // Stores the value (bounded to LEVEL_RANGE, no event) and saves, even when unchanged.
    static void SetAnalyticsLevelIndex(int value);

    // How many bonus levels have been generated so far: read at start-up,
    // written back with every save.
    static int BonusLevelIndexGenerated() { return _bonusLevelIndexGenerated; }
    // Stores a new count of bonus levels generated (bounded to BONUS_LEVEL_RANGE) and saves.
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
    static inline int _shownHeldBack = 0;
    // The shown balance announced last, so that it is announced only when it changes.
    static inline int _shownAnnounced = 0;
    static void AnnounceShown();
    // A fresh launch: level 1 and everything else 0 until Init has read the store.
    static inline engine::ResetHook _reset{[] {
        _currentLevel = 1;
        _countСrystals = 0;
        _bonusLevelIndexGenerated = 0;
        _analyticsLevelIndex = 0;
        _soundEnabled = true;
        _shownHeldBack = 0;
        _shownAnnounced = 0;
        CurrentLevelChanged.Clear();
        CountСrystalsChanged.Clear();
        ShownCrystalsChanged.Clear();
        SoundEnabledChanged.Clear();
    }};
};

} // namespace game
