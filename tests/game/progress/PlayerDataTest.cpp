// The player's progress: launch values, the byte-exact storage keys, the two
// setters' different save/event order, and what a store with odd values gives.
#include "game/progress/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/PlayerStorage.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::PlayerStorage;
using game::PlayerData;

namespace {
class PlayerDataTest : public testing_support::EngineTest {};

// A fresh folder under the system's temporary directory, removed afterwards.
using testing_support::TempFolder;
} // namespace

TEST_F(PlayerDataTest, HoldsLaunchValuesBeforeInit) {
    EXPECT_EQ(PlayerData::CurrentLevel(), 1);
    EXPECT_EQ(PlayerData::CountСrystals(), 0);
    EXPECT_EQ(PlayerData::AnalyticsLevelIndex(), 0);
    EXPECT_EQ(PlayerData::BonusLevelIndexGenerated(), 0);
}

TEST_F(PlayerDataTest, FirstLaunchWritesEveryKeyWithItsDefault) {
    TempFolder folder;
    const std::string db = (folder.Path() / "player.db").string();
    ASSERT_TRUE(PlayerStorage::Open(db));
    std::vector<std::string> events;
    PlayerData::CurrentLevelChanged.Subscribe([&](int v) { events.push_back("level " + std::to_string(v)); });
    PlayerData::CountСrystalsChanged.Subscribe(
        [&](int v) { events.push_back("crystals " + std::to_string(v)); });

    PlayerData::Init();

    EXPECT_EQ(PlayerData::CurrentLevel(), 1);
    EXPECT_EQ(PlayerData::CountСrystals(), 0);
    EXPECT_EQ(PlayerData::AnalyticsLevelIndex(), 1);
    EXPECT_EQ(PlayerData::BonusLevelIndexGenerated(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"level 1", "crystals 0"}));
    EXPECT_FALSE(PlayerStorage::HasUnsavedChanges());

    // The keys are in the file itself, not only in memory.
    PlayerStorage::Close();
    engine::Reset::All();
    ASSERT_TRUE(PlayerStorage::Open(db));
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex", -1), 1);
    EXPECT_EQ(PlayerStorage::GetInt("\xD0\xA1rystal", -1), 0);
    EXPECT_EQ(PlayerStorage::GetInt(" BonusLevelIndexGenerated", -1), 0);
    EXPECT_EQ(PlayerStorage::GetInt("AnalyticsLevelIndex", -1), 1);
    PlayerStorage::Close();
}

TEST_F(PlayerDataTest, StorageKeysAreByteExact) {
    // Cyrillic capital Es (two UTF-8 bytes) then six Latin letters.
    EXPECT_EQ(PlayerData::CRYSTAL_KEY, std::string_view("\xD0\xA1rystal"));
    EXPECT_EQ(PlayerData::BONUS_LEVEL_KEY.size(), 25u);
    EXPECT_EQ(PlayerData::BONUS_LEVEL_KEY.front(), ' ');
}

TEST_F(PlayerDataTest, IgnoresACrystalKeySpelledWithALatinC) {
    PlayerStorage::SetInt("Crystal", 50);
    PlayerData::Init();
    EXPECT_EQ(PlayerData::CountСrystals(), 0);
    EXPECT_EQ(PlayerStorage::GetInt("Crystal"), 50);
}

TEST_F(PlayerDataTest, LoadsOutOfRangeValuesAsStored) {
    struct Case {
        int level, crystals, bonus, analytics;
    };
    for (const Case& c : {Case{-7, -2, -1, -9}, Case{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, Case{0, 0, 3, 0}}) {
        engine::Reset::All();
        PlayerStorage::SetInt(PlayerData::LEVEL_KEY, c.level);
        PlayerStorage::SetInt(PlayerData::CRYSTAL_KEY, c.crystals);
        PlayerStorage::SetInt(PlayerData::BONUS_LEVEL_KEY, c.bonus);
        PlayerStorage::SetInt(PlayerData::ANALYTICS_LEVEL_KEY, c.analytics);
        PlayerData::Init();
        EXPECT_EQ(PlayerData::CurrentLevel(), c.level);
        EXPECT_EQ(PlayerData::CountСrystals(), c.crystals);
        EXPECT_EQ(PlayerData::BonusLevelIndexGenerated(), c.bonus);
        EXPECT_EQ(PlayerData::AnalyticsLevelIndex(), c.analytics);
        EXPECT_EQ(PlayerStorage::GetInt(PlayerData::BONUS_LEVEL_KEY), c.bonus);
    }
}

TEST_F(PlayerDataTest, NegativeStoredLevelIsBoundedOnTheNextChange) {
    PlayerStorage::SetInt(PlayerData::LEVEL_KEY, -4);
    PlayerData::Init();
    EXPECT_EQ(PlayerData::CurrentLevel(), -4);
    PlayerData::SetCurrentLevel(-3);
    EXPECT_EQ(PlayerData::CurrentLevel(), 0);
    EXPECT_EQ(PlayerStorage::GetInt(PlayerData::LEVEL_KEY, -1), 0);
}

TEST_F(PlayerDataTest, LevelIsSavedBeforeItsEventIsRaised) {
    PlayerData::Init();
    const int savesBefore = PlayerStorage::SaveCount();
    int storedInHandler = -1;
    int savesInHandler = -1;
    PlayerData::CurrentLevelChanged.Subscribe([&](int) {
        storedInHandler = PlayerStorage::GetInt(PlayerData::LEVEL_KEY, -1);
        savesInHandler = PlayerStorage::SaveCount();
    });
    PlayerData::SetCurrentLevel(5);
    EXPECT_EQ(storedInHandler, 5);
    EXPECT_EQ(savesInHandler, savesBefore + 1);
}

TEST_F(PlayerDataTest, CrystalsAreAnnouncedBeforeTheyAreSaved) {
    PlayerData::Init();
    const int savesBefore = PlayerStorage::SaveCount();
    int storedInHandler = -1;
    int savesInHandler = -1;
    PlayerData::CountСrystalsChanged.Subscribe([&](int) {
        storedInHandler = PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY, -1);
        savesInHandler = PlayerStorage::SaveCount();
    });
    PlayerData::SetCountСrystals(12);
    EXPECT_EQ(storedInHandler, 0);
    EXPECT_EQ(savesInHandler, savesBefore);
    EXPECT_EQ(PlayerStorage::SaveCount(), savesBefore + 1);
    EXPECT_EQ(PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY, -1), 12);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "12"));
}

TEST_F(PlayerDataTest, SameValueChangesNothing) {
    PlayerData::Init();
    int events = 0;
    PlayerData::CurrentLevelChanged.Subscribe([&](int) { ++events; });
    PlayerData::CountСrystalsChanged.Subscribe([&](int) { ++events; });
    engine::Log::ClearCaptured();
    const int savesBefore = PlayerStorage::SaveCount();
    PlayerData::SetCurrentLevel(1);
    PlayerData::SetCountСrystals(0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(PlayerStorage::SaveCount(), savesBefore);
    EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(PlayerDataTest, NegativeCrystalsStoreZeroButStillCountAsAChange) {
    PlayerData::Init();
    std::vector<int> announced;
    PlayerData::CountСrystalsChanged.Subscribe([&](int v) { announced.push_back(v); });
    engine::Log::ClearCaptured();
    const int savesBefore = PlayerStorage::SaveCount();
    PlayerData::SetCountСrystals(-5);
    EXPECT_EQ(PlayerData::CountСrystals(), 0);
    EXPECT_EQ(announced, std::vector<int>{0});
    EXPECT_EQ(PlayerStorage::SaveCount(), savesBefore + 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "0"));
}

TEST_F(PlayerDataTest, AnalyticsIndexSavesEvenWhenUnchangedAndHasNoBound) {
    PlayerData::Init();
    const int savesBefore = PlayerStorage::SaveCount();
    PlayerData::SetAnalyticsLevelIndex(1);
    EXPECT_EQ(PlayerStorage::SaveCount(), savesBefore + 1);
    PlayerData::SetAnalyticsLevelIndex(-2);
    EXPECT_EQ(PlayerData::AnalyticsLevelIndex(), -2);
    EXPECT_EQ(PlayerStorage::GetInt(PlayerData::ANALYTICS_LEVEL_KEY), -2);
}

TEST_F(PlayerDataTest, ProgressSurvivesARestart) {
    TempFolder folder;
    const std::string db = (folder.Path() / "player.db").string();

    ASSERT_TRUE(PlayerStorage::Open(db));
    PlayerData::Init();
    PlayerData::SetCurrentLevel(7);
    PlayerData::SetCountСrystals(340);
    PlayerData::SetAnalyticsLevelIndex(9);
    PlayerStorage::Close();
    engine::Reset::All(); // a new launch

    ASSERT_TRUE(PlayerStorage::Open(db));
    PlayerData::Init();
    EXPECT_EQ(PlayerData::CurrentLevel(), 7);
    EXPECT_EQ(PlayerData::CountСrystals(), 340);
    EXPECT_EQ(PlayerData::AnalyticsLevelIndex(), 9);
    PlayerStorage::Close();
}
