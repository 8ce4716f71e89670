// The player's progress: launch values, the byte-exact storage keys, the two
// setters' different save/event order, and what a store with odd values gives.
#include "game/progress/PlayerData.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/PlayerStorage.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/progress/BoxRewardController.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/Reward.h"
#include "game/progress/RewardManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::PlayerStorage;
using game::PlayerData;

namespace {
// Adds nothing to the engine fixture. Tests here that never call Open run the store without a file
// behind it; SetInt, GetInt and SaveCount work there too, so only tests about what reaches the
// disk need a TempFolder.
class PlayerDataTest : public testing_support::EngineTest {};

// A fresh folder under the system's temporary directory, removed afterwards.
using testing_support::TempFolder;
} // namespace

TEST_F(PlayerDataTest, HoldsLaunchValuesBeforeInit) {
    EXPECT_EQ(PlayerData::CurrentLevel(), 1);
    EXPECT_EQ(PlayerData::CountСrystals(), 0);
    // 0 is below the loader's range, which starts at 1, so it can only be read before Init; the
    // first-launch test below gets 1 from the same getter.
    EXPECT_EQ(PlayerData::AnalyticsLevelIndex(), 0);
    EXPECT_EQ(PlayerData::BonusLevelIndexGenerated(), 0);
}

TEST_F(PlayerDataTest, FirstLaunchWritesEveryKeyWithItsDefault) {
    TempFolder folder;
    const std::string db = (folder.Path() / "player.db").string();
    ASSERT_TRUE(PlayerStorage::Open(db));
    std::vector<std::string> events;
    // Both handlers are connected before Init because the load itself raises the events. They
    // append to one shared list, so the comparison below checks the order across the two events as
    // well as their values.
    const auto currentLevelChanged = engine::Connect(
        PlayerData::CurrentLevelChanged, [&](int v) { events.push_back("level " + std::to_string(v)); });
    const auto countСrystalsChanged = engine::Connect(
        PlayerData::CountСrystalsChanged, [&](int v) { events.push_back("crystals " + std::to_string(v)); });

    PlayerData::Init();

    EXPECT_EQ(PlayerData::CurrentLevel(), 1);
    EXPECT_EQ(PlayerData::CountСrystals(), 0);
    EXPECT_EQ(PlayerData::AnalyticsLevelIndex(), 1);
    EXPECT_EQ(PlayerData::BonusLevelIndexGenerated(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"level 1", "crystals 0"}));
    // Init flushes the defaults it writes, so nothing is left for Close to rescue.
    EXPECT_FALSE(PlayerStorage::HasUnsavedChanges());

    // The keys are in the file itself, not only in memory.
    PlayerStorage::Close();
    // Drops the state held in memory, so the values read after the next Open can only come from
    // the file. PlayerData::Init is not called again, as it would write missing defaults and hide
    // a lost key.
    engine::Reset::All();
    ASSERT_TRUE(PlayerStorage::Open(db));
    // The fallback -1 is none of the expected defaults, so a missing key fails instead of passing
    // for a stored value.
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex", -1), 1);
    // The escape \xA1 ends before the r, which is not a hex digit, so the literal needs no split.
    EXPECT_EQ(PlayerStorage::GetInt("\xD0\xA1rystal", -1), 0);
    EXPECT_EQ(PlayerStorage::GetInt(" BonusLevelIndexGenerated", -1), 0);
    EXPECT_EQ(PlayerStorage::GetInt("AnalyticsLevelIndex", -1), 1);
    EXPECT_EQ(PlayerStorage::GetInt("SoundEnabled", -1), 1);
    PlayerStorage::Close();
}

// A key that differs in one byte is another key: an existing save would still hold the value, but
// the loader would not find it and would start from the default.
TEST_F(PlayerDataTest, StorageKeysAreByteExact) {
    // Cyrillic capital Es (two UTF-8 bytes) then six Latin letters.
    EXPECT_EQ(PlayerData::CRYSTAL_KEY, std::string_view("\xD0\xA1rystal"));
    // One leading space and the 24 letters of BonusLevelIndexGenerated.
    EXPECT_EQ(PlayerData::BONUS_LEVEL_KEY.size(), 25u);
    EXPECT_EQ(PlayerData::BONUS_LEVEL_KEY.front(), ' ');
}

TEST_F(PlayerDataTest, IgnoresACrystalKeySpelledWithALatinC) {
    // Stored before Init so that the loader has the chance to pick it up.
    PlayerStorage::SetInt("Crystal", 50);
    PlayerData::Init();
    EXPECT_EQ(PlayerData::CountСrystals(), 0);
    // Init neither moves nor removes the value under the other spelling.
    EXPECT_EQ(PlayerStorage::GetInt("Crystal"), 50);
}

// Values that a damaged or hand-edited save can hold. Each holder's loader
// reports an out-of-range key once, by name, repairs it to the nearest valid
// value and writes that back; a valid value passes silently.
TEST_F(PlayerDataTest, OutOfRangeSaveValuesAreRepairedWithOneMessageEach) {
    using Load = void (*)();
    // These lambdas capture nothing, so they convert to the plain function pointer Load and a
    // table row can name its own loader.
    const Load playerData = [] { PlayerData::Init(); };
    const Load box = [] { game::BoxRewardController::Init({}); };
    const Load flag = [] { game::RewardManager::LoadKey(); };
    // Constructing a Reward is what loads its key. The object may end with the lambda, since the
    // checks afterwards read only the log and the store.
    const Load reward = [] {
        game::RewardConfig config;
        config.Key = game::ChunkType::Toothpaste;
        game::Reward toothpaste(config);
    };
    const Load counters = [] { game::AnalyticsEvents::Init(); };
    const Load keys = [] { game::ChestRoomController::Load(); };
    // `repaired` is the value expected in the file after the load. Where it equals `stored` the
    // row is a valid value, and the test then expects no message at all.
    struct Case {
        std::string_view key;
        int stored;
        Load load;
        int repaired;
    };
    // Flags differ in how they are repaired: 2 becomes 1 for SoundEnabled, as 5 does for
    // KeyIsNeedGenerateTypeChunk, but 2 becomes 0 for Toothpaste, so a damaged reward flag never
    // reads as set.
    const Case cases[] = {
        {PlayerData::LEVEL_KEY, -5, playerData, 1},
        {PlayerData::LEVEL_KEY, 0, playerData, 1},
        {PlayerData::LEVEL_KEY, INT_MAX, playerData, PlayerData::MAX_LEVEL},
        {PlayerData::LEVEL_KEY, 12, playerData, 12},
        {PlayerData::CRYSTAL_KEY, -1000, playerData, 0},
        {PlayerData::BONUS_LEVEL_KEY, -1, playerData, 0},
        {PlayerData::ANALYTICS_LEVEL_KEY, 0, playerData, 1},
        {PlayerData::SOUND_KEY, 2, playerData, 1},
        {PlayerData::SOUND_KEY, -1, playerData, 0},
        {PlayerData::SOUND_KEY, 0, playerData, 0},
        {"BoxRewardProgress", -30, box, 0},
        {"BoxRewardProgress", 40, box, 40},
        {"KeyIsNeedGenerateTypeChunk", 5, flag, 1},
        {"KeyIsNeedGenerateTypeChunk", -1, flag, 0},
        {"Toothpaste", 2, reward, 0},
        {"Toothpaste", -1, reward, 0},
        {"Toothpaste", 1, reward, 1},
        {"CountDeadsLevelFailed", -3, counters, 0},
        {"KeyCount", 7, keys, 3},
        {"KeyCount", -2, keys, 0},
    };
    TempFolder folder;
    const std::string db = (folder / "player.db").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // Keys of the previous row must not leak into this one. On the first pass there is no file
        // yet, and remove then just returns false.
        std::filesystem::remove(db);
        engine::Reset::All();
        ASSERT_TRUE(PlayerStorage::Open(db));
        // Written through the store and not through a setter, because the setters would bring the
        // value into range before it was saved.
        PlayerStorage::SetInt(c.key, c.stored);
        PlayerStorage::Close();
        engine::Reset::All(); // a new launch on that save

        ASSERT_TRUE(PlayerStorage::Open(db));
        c.load();
        const bool repaired = c.repaired != c.stored;
        // The save holds a single key, so this also shows that absent keys are filled in without
        // an error. The count is compared per row and relies on the reset above to start from
        // zero.
        EXPECT_EQ(engine::Log::ErrorCount(), repaired ? 1 : 0);
        if (repaired) {
            // Calling back() on an empty vector is undefined, so the test has to stop here if
            // nothing was captured.
            ASSERT_FALSE(engine::Log::Captured().empty());
            // The message must quote the key and give the value as it was found, not the repaired
            // one: for KeyCount stored as 7 the text sought is "KeyCount" is 7, with the quotes
            // around the key.
            EXPECT_NE(engine::Log::Captured().back().text.find("\"" + std::string(c.key) + "\" is " +
                                                               std::to_string(c.stored)),
                      std::string::npos)
                << engine::Log::Captured().back().text;
        }
        PlayerStorage::Close();
        engine::Reset::All();
        ASSERT_TRUE(PlayerStorage::Open(db));
        // Read on a third launch without running the loader, so a repair made only in memory would
        // fail. No row expects the fallback -99.
        EXPECT_EQ(PlayerStorage::GetInt(c.key, -99), c.repaired);
        PlayerStorage::Close();
    }
}

TEST_F(PlayerDataTest, LevelIsSavedBeforeItsEventIsRaised) {
    PlayerData::Init();
    // Taken after Init, whose own saves must not count towards the difference.
    const int savesBefore = PlayerStorage::SaveCount();
    // Both start at -1, a value neither check accepts, so a handler that never ran fails the test.
    int storedInHandler = -1;
    int savesInHandler = -1;
    const auto currentLevelChanged = engine::Connect(PlayerData::CurrentLevelChanged, [&](int) {
        // Read inside the handler, because once the setter has returned both orders leave the same
        // store behind.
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
    const auto countСrystalsChanged = engine::Connect(PlayerData::CountСrystalsChanged, [&](int) {
        storedInHandler = PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY, -1);
        savesInHandler = PlayerStorage::SaveCount();
    });
    PlayerData::SetCountСrystals(12);
    // The setter was given 12, yet the handler still finds the 0 written by Init. A handler of
    // this event therefore cannot take the new balance from the store, unlike one for the level
    // event.
    EXPECT_EQ(storedInHandler, 0);
    EXPECT_EQ(savesInHandler, savesBefore);
    EXPECT_EQ(PlayerStorage::SaveCount(), savesBefore + 1);
    EXPECT_EQ(PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY, -1), 12);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Crystal balance: 12"));
}

TEST_F(PlayerDataTest, SameValueChangesNothing) {
    PlayerData::Init();
    int events = 0;
    const auto currentLevelChanged = engine::Connect(PlayerData::CurrentLevelChanged, [&](int) { ++events; });
    const auto countСrystalsChanged =
        engine::Connect(PlayerData::CountСrystalsChanged, [&](int) { ++events; });
    // Init may log, and the last check wants an empty log from the two setters alone.
    engine::Log::ClearCaptured();
    const int savesBefore = PlayerStorage::SaveCount();
    // 1 and 0 are the values Init has just loaded, so both calls are repeats.
    PlayerData::SetCurrentLevel(1);
    PlayerData::SetCountСrystals(0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(PlayerStorage::SaveCount(), savesBefore);
    EXPECT_TRUE(engine::Log::Captured().empty());
}

// Each value has one range: whatever a setter is given, it stores what the
// loader of the next start accepts without a repair.
TEST_F(PlayerDataTest, EverySetterKeepsTheRangeTheLoaderChecks) {
    // `given` goes to the setter and `stored` is what the key must hold afterwards, both at once
    // and after the next start.
    struct Case {
        std::string_view key;
        void (*set)(int);
        int given;
        int stored;
    };
    // Rows lie just outside a range or far beyond it: MAX_LEVEL + 1 is stored as MAX_LEVEL, 7 keys
    // as 3, and -5 as level 1 but as 0 crystals, since the lower ends differ.
    const Case cases[] = {
        {PlayerData::LEVEL_KEY, &PlayerData::SetCurrentLevel, PlayerData::MAX_LEVEL + 1,
         PlayerData::MAX_LEVEL},
        {PlayerData::LEVEL_KEY, &PlayerData::SetCurrentLevel, -5, 1},
        {PlayerData::LEVEL_KEY, &PlayerData::SetCurrentLevel, 0, 1},
        {PlayerData::CRYSTAL_KEY, &PlayerData::SetCountСrystals, INT_MAX, PlayerData::MAX_CRYSTALS},
        {PlayerData::CRYSTAL_KEY, &PlayerData::SetCountСrystals, -5, 0},
        {PlayerData::ANALYTICS_LEVEL_KEY, &PlayerData::SetAnalyticsLevelIndex, -2, 1},
        {PlayerData::ANALYTICS_LEVEL_KEY, &PlayerData::SetAnalyticsLevelIndex, INT_MAX,
         PlayerData::MAX_LEVEL},
        {PlayerData::BONUS_LEVEL_KEY, &PlayerData::SetBonusLevelIndexGenerated, -1, 0},
        {PlayerData::BONUS_LEVEL_KEY, &PlayerData::SetBonusLevelIndexGenerated, INT_MAX,
         PlayerData::MAX_LEVEL},
        {"KeyCount", &game::ChestRoomController::SetCountKeys, 7, 3},
        {"KeyCount", &game::ChestRoomController::SetCountKeys, -1, 0},
        {"BoxRewardProgress", &game::BoxRewardController::SetCurrentProgress, INT_MAX,
         game::BoxRewardController::MaxProgress},
        {"BoxRewardProgress", &game::BoxRewardController::SetCurrentProgress, -30, 0},
        {"CountDeadsLevelFailed", &game::AnalyticsEvents::SetCountDeadsLevelFailed, -3, 0},
    };
    TempFolder folder;
    const std::string db = (folder / "player.db").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " set to " + std::to_string(c.given));
        std::filesystem::remove(db);
        engine::Reset::All();
        ASSERT_TRUE(PlayerStorage::Open(db));
        // All four loaders run for every row, so the setter acts on loaded state whichever holder
        // it belongs to.
        PlayerData::Init();
        game::BoxRewardController::Init({});
        game::ChestRoomController::Load();
        game::AnalyticsEvents::Init();
        c.set(c.given);
        // No row expects -9, so a key that was never written cannot pass.
        EXPECT_EQ(PlayerStorage::GetInt(c.key, -9), c.stored);
        PlayerStorage::Close();
        engine::Reset::All(); // the next start reads it back without a repair

        ASSERT_TRUE(PlayerStorage::Open(db));
        engine::Log::ClearCaptured();
        PlayerData::Init();
        game::BoxRewardController::Init({});
        game::ChestRoomController::Load();
        game::AnalyticsEvents::Init();
        // Covers the four loaders together, so a setter that left some other key out of range
        // would show here too.
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
        EXPECT_EQ(PlayerStorage::GetInt(c.key, -9), c.stored);
        PlayerStorage::Close();
    }
}

TEST_F(PlayerDataTest, NegativeCrystalsStoreZeroButStillCountAsAChange) {
    PlayerData::Init();
    // From a balance of 3, the clamped 0 is a real change. With -5 given, the event and the log
    // line carry 0, the value stored, and not the number passed in.
    PlayerData::SetCountСrystals(3);
    std::vector<int> announced;
    const auto countСrystalsChanged =
        engine::Connect(PlayerData::CountСrystalsChanged, [&](int v) { announced.push_back(v); });
    engine::Log::ClearCaptured();
    const int savesBefore = PlayerStorage::SaveCount();
    PlayerData::SetCountСrystals(-5);
    EXPECT_EQ(PlayerData::CountСrystals(), 0);
    // The braces make a list of one element with the value 0, not an empty vector.
    EXPECT_EQ(announced, std::vector<int>{0});
    EXPECT_EQ(PlayerStorage::SaveCount(), savesBefore + 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Crystal balance: 0"));
}

TEST_F(PlayerDataTest, AnalyticsIndexSavesEvenWhenUnchanged) {
    PlayerData::Init();
    const int savesBefore = PlayerStorage::SaveCount();
    // 1 is already the value after Init. Unlike the level and crystal setters, this one does not
    // return early on an equal value, so a repeated call costs a save.
    PlayerData::SetAnalyticsLevelIndex(1);
    EXPECT_EQ(PlayerStorage::SaveCount(), savesBefore + 1);
}

// A payout is stored whole at once; the counters show it as its flight arrives.
TEST_F(PlayerDataTest, HeldBackCrystalsAreStoredButShownOnlyAsTheyArrive) {
    PlayerData::Init();
    std::vector<int> shown;
    const auto shownCrystalsChanged =
        engine::Connect(PlayerData::ShownCrystalsChanged, [&](int v) { shown.push_back(v); });
    // The 30 are in the store at once while the shown number stays at 0.
    PlayerData::AddCrystalsHeldBack(30);
    EXPECT_EQ(PlayerStorage::GetInt(PlayerData::CRYSTAL_KEY), 30);
    EXPECT_EQ(PlayerData::ShownCrystals(), 0);
    PlayerData::ReleaseShown(10);
    EXPECT_EQ(PlayerData::ShownCrystals(), 10);
    // Only 20 are still held back at this point, so releasing 100 shows 30 and not 110.
    PlayerData::ReleaseShown(100);
    EXPECT_EQ(PlayerData::ShownCrystals(), 30);
    // Only what the cap lets in is held back.
    PlayerData::SetCountСrystals(PlayerData::MAX_CRYSTALS - 5);
    // The balance is 5 below the cap, so 5 of the 50 get in and 5 are held back. Holding back all
    // 50 would drop the shown number to MAX_CRYSTALS - 50.
    PlayerData::AddCrystalsHeldBack(50);
    EXPECT_EQ(PlayerData::ShownCrystals(), PlayerData::MAX_CRYSTALS - 5);
    PlayerData::ReleaseShown(50);
    EXPECT_EQ(PlayerData::ShownCrystals(), PlayerData::MAX_CRYSTALS);
    // Four entries for six calls: the two that hold crystals back leave the shown number where it
    // was and raise nothing.
    EXPECT_EQ(shown, (std::vector<int>{10, 30, PlayerData::MAX_CRYSTALS - 5, PlayerData::MAX_CRYSTALS}));
}

TEST_F(PlayerDataTest, ProgressSurvivesARestart) {
    TempFolder folder;
    const std::string db = (folder.Path() / "player.db").string();

    ASSERT_TRUE(PlayerStorage::Open(db));
    PlayerData::Init();
    // 7, 340 and 9 all differ from the first-launch values 1, 0 and 1, so defaults cannot pass for
    // restored progress.
    PlayerData::SetCurrentLevel(7);
    PlayerData::SetCountСrystals(340);
    PlayerData::SetAnalyticsLevelIndex(9);
    PlayerStorage::Close();
    engine::Reset::All(); // a new launch

    // The save must be open before Init, which takes its values from what the store holds at that
    // moment.
    ASSERT_TRUE(PlayerStorage::Open(db));
    PlayerData::Init();
    EXPECT_EQ(PlayerData::CurrentLevel(), 7);
    EXPECT_EQ(PlayerData::CountСrystals(), 340);
    EXPECT_EQ(PlayerData::AnalyticsLevelIndex(), 9);
    PlayerStorage::Close();
}

// The sound switch: on for a new player, kept across launches, flushed when
// it changes (also inside an open step of progress, with that step), handed
// to the sound device at start-up and at every change.
TEST_F(PlayerDataTest, TheSoundSwitchIsKeptAndReachesTheSoundDevice) {
    TempFolder folder;
    const std::string db = (folder.Path() / "player.db").string();
    ASSERT_TRUE(PlayerStorage::Open(db));
    PlayerData::Init();
    EXPECT_TRUE(PlayerData::SoundEnabled());
    EXPECT_TRUE(engine::Audio::IsEnabled());
    std::vector<bool> announced;
    const auto soundEnabledChanged =
        engine::Connect(PlayerData::SoundEnabledChanged, [&](bool on) { announced.push_back(on); });

    PlayerData::SetSoundEnabled(false);
    EXPECT_FALSE(engine::Audio::IsEnabled());
    // The setter flushes on its own when no transaction is open around it.
    EXPECT_FALSE(PlayerStorage::HasUnsavedChanges());
    PlayerData::SetSoundEnabled(false);
    EXPECT_EQ(announced, std::vector<bool>{false}) << "the same value changes nothing";
    {
        // While this object lives the change stays pending; the end of the block commits it, which
        // the check after the block relies on.
        PlayerStorage::Transaction step;
        PlayerData::SetSoundEnabled(true);
        EXPECT_TRUE(PlayerStorage::HasUnsavedChanges()) << "flushed with the step around it";
    }
    EXPECT_FALSE(PlayerStorage::HasUnsavedChanges());
    // Leaves the switch off, the opposite of the default, so the next launch has to read it from
    // the file.
    PlayerData::SetSoundEnabled(false);
    PlayerStorage::Close();
    engine::Reset::All(); // a new launch

    // The reset turned the device back on. Its being off after Init can therefore only come from
    // the stored switch.
    EXPECT_TRUE(engine::Audio::IsEnabled());
    ASSERT_TRUE(PlayerStorage::Open(db));
    PlayerData::Init();
    EXPECT_FALSE(PlayerData::SoundEnabled());
    EXPECT_FALSE(engine::Audio::IsEnabled());
    EXPECT_EQ(PlayerStorage::GetInt(PlayerData::SOUND_KEY, -1), 0);
    PlayerStorage::Close();
}
