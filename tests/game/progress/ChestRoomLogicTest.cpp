/*
 * Covers the two halves of the chest room: which main prize is offered, and how many keys are
 * held, announced and stored. Prize tests put a list position in PlayerStorage, call Start to
 * install the prizes and the catalogue, then ask GetConfig. Key tests drive ChestRoomController
 * directly and gather what CountKeysChanged sends. Tests that loop over cases call TearDown and
 * SetUp for each one, so that storage and log start afresh.
 */
#include "engine/core/Log.h"
#include "engine/storage/PlayerStorage.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/ChestRoomRewardConfigGenerator.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <vector>

using namespace game;
using engine::Log;
using engine::LogLevel;
using engine::PlayerStorage;

namespace {

// A key that belongs to no catalogue reward; a prize with it pays the amount in CrystalReward.
constexpr ChunkType CRYSTALS = static_cast<ChunkType>(-1);

// Leave crystals at 0 for a prize that is a catalogue reward. The minimum and maximum are the same
// for each prize, and no test here checks them.
ChestRoomRewardConfig Prize(ChunkType key, int crystals = 0) {
    ChestRoomRewardConfig prize;
    prize.Key = key;
    prize.CrystalReward = crystals;
    prize.MinCrystal = 10;
    prize.MaxCrystal = 20;
    return prize;
}

// The rewards configuration with the given prizes over a catalogue of Apple,
// Cup and Soap (of which `unlocked` start unlocked), started the way start-up
// starts it.
void Start(std::vector<ChestRoomRewardConfig> prizes, std::vector<ChunkType> unlocked) {
    RewardsConfig config;
    for (ChunkType key : {ChunkType::Apple, ChunkType::Cup, ChunkType::Soap}) {
        RewardConfig reward;
        reward.Key = key;
        reward.IsUnlock = std::find(unlocked.begin(), unlocked.end(), key) != unlocked.end();
        config._allRewards.push_back(reward);
    }
    config._chestRoomRewardConfigs = std::move(prizes);
    RewardsConfig::SetInstance(std::move(config));
    // Runs after SetInstance because it checks the stored position against the length of the
    // installed prize list and writes the result back.
    RewardManager::Init();
}

using ChestRoomLogic = testing_support::EngineTest;

} // namespace

TEST_F(ChestRoomLogic, MainPrizeIsTheFirstNotYetWonRecordFromTheStoredPosition) {
    struct Case {
        const char* name;
        int storedIndex;
        std::vector<ChestRoomRewardConfig> prizes;
        std::vector<ChunkType> unlocked;
        ChunkType expectedKey;
        int expectedCrystals;
    };
    // The search starts at the stored position, passes over unlocked rewards and wraps once round
    // the list. In the second case Soap at index 2 is won, so it goes on to Apple at index 0. A
    // crystal prize cannot be won for good, so it qualifies each time. The default record shows as
    // Toothpaste with 0 crystals.
    const Case cases[] = {
        {"won reward skipped, crystals qualify",
         0,
         {Prize(ChunkType::Apple), Prize(CRYSTALS, 500), Prize(ChunkType::Cup)},
         {ChunkType::Apple},
         CRYSTALS,
         500},
        {"nothing from the position on: wraps to the top",
         2,
         {Prize(ChunkType::Apple), Prize(ChunkType::Cup), Prize(ChunkType::Soap)},
         {ChunkType::Soap},
         ChunkType::Apple,
         0},
        {"starts at the stored position",
         1,
         {Prize(ChunkType::Apple), Prize(ChunkType::Cup), Prize(ChunkType::Soap)},
         {},
         ChunkType::Cup,
         0},
        {"everything won: the default record",
         0,
         {Prize(ChunkType::Apple), Prize(ChunkType::Cup)},
         {ChunkType::Apple, ChunkType::Cup},
         ChunkType::Toothpaste,
         0},
        {"an empty list: the default record", 0, {}, {}, ChunkType::Toothpaste, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Written before Start, which reads the position and bounds it to the list.
        PlayerStorage::SetInt(ChestRoomRewardConfigGenerator::KeyChestRoomRewardIndex, c.storedIndex);
        Start(c.prizes, c.unlocked);
        const ChestRoomRewardConfig prize = ChestRoomRewardConfigGenerator::GetConfig();
        EXPECT_EQ(prize.Key, c.expectedKey);
        EXPECT_EQ(prize.CrystalReward, c.expectedCrystals);
        // Choosing never moves the start position.
        EXPECT_EQ(ChestRoomRewardConfigGenerator::CurrentIndexReward(), c.storedIndex);
    }
}

TEST_F(ChestRoomLogic, ACrystalPrizeIsTestedAgainstTheCatalogueAndLogsNotFound) {
    Start({Prize(CRYSTALS, 750)}, {});
    EXPECT_EQ(ChestRoomRewardConfigGenerator::GetConfig().CrystalReward, 750);
    // The message says that the reward with key -1 was not found. The failed lookup counts as not
    // yet won, which is why the crystal prize is still chosen; expect this error whenever one is
    // tested.
    EXPECT_EQ(Log::Count(LogLevel::Error, "Награда с ключом -1 не найдена"), 1);
}

TEST_F(ChestRoomLogic, StoredPositionIsBoundedToTheListAndWrittenBackAtStartUp) {
    const std::vector<ChestRoomRewardConfig> four{Prize(ChunkType::Apple), Prize(ChunkType::Cup),
                                                  Prize(ChunkType::Soap), Prize(CRYSTALS, 5)};
    // Four prizes allow positions 0 to 3. Anything outside goes to 0, not to the nearest end: 4
    // and 50 do not become 3.
    const std::pair<int, int> cases[] = {{50, 0}, {4, 0}, {3, 3}, {-7, 0}};
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        TearDown();
        SetUp();
        if (stored != 0)
            PlayerStorage::SetInt(ChestRoomRewardConfigGenerator::KeyChestRoomRewardIndex, stored);
        // Taken before Start to show that start-up saves in each case, even for position 3, which
        // needs no mending.
        const int saves = PlayerStorage::SaveCount();
        Start(four, {});
        EXPECT_EQ(ChestRoomRewardConfigGenerator::CurrentIndexReward(), loaded);
        // The default of -99 matches no expected value, so a missing key cannot pass for a written
        // one.
        EXPECT_EQ(PlayerStorage::GetInt(ChestRoomRewardConfigGenerator::KeyChestRoomRewardIndex, -99),
                  loaded);
        EXPECT_GT(PlayerStorage::SaveCount(), saves);
    }
}

TEST_F(ChestRoomLogic, AFirstStartWritesThePrizePosition) {
    // Makes sure that the key found after Start was written by Start itself.
    ASSERT_FALSE(PlayerStorage::HasKey(ChestRoomRewardConfigGenerator::KeyChestRoomRewardIndex));
    Start({Prize(ChunkType::Apple)}, {});
    EXPECT_TRUE(PlayerStorage::HasKey(ChestRoomRewardConfigGenerator::KeyChestRoomRewardIndex));
    EXPECT_EQ(PlayerStorage::GetInt(ChestRoomRewardConfigGenerator::KeyChestRoomRewardIndex, -1), 0);
}

TEST_F(ChestRoomLogic, KeysHeldAtTheLastRunAreLoadedBoundedAndAnnounced) {
    // Keys are held to the nearest end of 0 to 3, so 9 becomes 3 and -4 becomes 0. The prize
    // position above instead falls back to 0 on both sides.
    const std::pair<int, int> cases[] = {{2, 2}, {3, 3}, {9, 3}, {-4, 0}, {0, 0}};
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        TearDown();
        SetUp();
        PlayerStorage::SetInt(ChestRoomController::KeyCount, stored);
        // Declared before watch and so destroyed after it, which keeps the captured reference
        // valid for as long as watch exists.
        std::vector<int> announced;
        auto watch = engine::Connect(ChestRoomController::CountKeysChanged,
                                     [&](int count) { announced.push_back(count); });
        ChestRoomController::Load();
        EXPECT_EQ(ChestRoomController::CountKeys(), loaded);
        EXPECT_EQ(PlayerStorage::GetInt(ChestRoomController::KeyCount, -1), loaded);
        // One announcement per load, with the bounded count, even when that count is 0.
        EXPECT_EQ(announced, std::vector<int>{loaded});
    }
}

TEST_F(ChestRoomLogic, RemovingAtZeroKeepsZeroAndAnnouncesAgain) {
    std::vector<int> announced;
    auto watch = engine::Connect(ChestRoomController::CountKeysChanged,
                                 [&](int count) { announced.push_back(count); });
    ChestRoomController::RemoveKey();
    ChestRoomController::AddKey();
    ChestRoomController::AddKey();
    // Three calls give three announcements. Listeners can receive the count they already have, as
    // with the first 0.
    EXPECT_EQ(announced, (std::vector<int>{0, 1, 2}));
}

// A key picked up on the road lights the rows at once but is stored only with
// the won level: a quit or a kill before the win puts it back on the road of
// the replayed level instead of paying it twice. Keys held count within three.
TEST_F(ChestRoomLogic, AKeyFromTheRoadIsHeldAtOnceAndStoredWithTheWin) {
    // Set before the listener is connected, so this first 1 is not among the announced counts.
    ChestRoomController::SetCountKeys(1);
    std::vector<int> announced;
    const auto countKeysChanged = engine::Connect(ChestRoomController::CountKeysChanged,
                                                  [&](int count) { announced.push_back(count); });
    ChestRoomController::PickUpKey();
    EXPECT_EQ(ChestRoomController::CountKeys(), 2);
    // Held is 2 and stored is 1; the difference is the key picked up on the road and not yet
    // banked.
    EXPECT_EQ(PlayerStorage::GetInt(ChestRoomController::KeyCount, -1), 1);
    // Another change before the win (the debug panel's key) keeps the road's key unstored.
    ChestRoomController::AddKey();
    EXPECT_EQ(ChestRoomController::CountKeys(), 3);
    // What is stored is the held count less the road's key: 3 - 1 = 2.
    EXPECT_EQ(PlayerStorage::GetInt(ChestRoomController::KeyCount, -1), 2);
    // A pickup with three keys in hand changes no count but is still announced.
    ChestRoomController::PickUpKey();
    EXPECT_EQ(ChestRoomController::CountKeys(), 3) << "never more than three";
    // Banking brings the stored count up to the held one, from 2 to 3, and leaves the held count
    // alone.
    ChestRoomController::BankPickedKeys();
    EXPECT_EQ(PlayerStorage::GetInt(ChestRoomController::KeyCount, -1), 3);
    EXPECT_EQ(ChestRoomController::CountKeys(), 3);
    // One entry for each of the four calls: the pickup gives 2, the added key 3, and the pickup at
    // the limit and the banking repeat 3.
    EXPECT_EQ(announced, (std::vector<int>{2, 3, 3, 3}));
}
