/*
 * Checks the reward catalogue: how it is built, how unlock states are stored, and what an unlock
 * sets off. Start installs a RewardsConfig and runs RewardManager::Init, which creates the rewards
 * and merges the configured states with those in PlayerStorage, so a test that needs stored values
 * writes them first. Unlocking a reward then updates storage, the flag for generating a new chunk
 * type, the list in UnlockChunkTypeController and the listeners. Mistakes such as repeated or
 * unknown keys are reported through the log, whose messages the tests count.
 */
#include "game/progress/RewardManager.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerStorage.h"
#include "game/progress/RewardsConfig.h"
#include "game/progress/UnlockChunkTypeController.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Log;
using engine::LogLevel;
using engine::PlayerStorage;

namespace {

// Holds no state of its own. Both helpers are static, and what Start builds lives in RewardsConfig
// and RewardManager.
class RewardManagerTest : public testing_support::EngineTest {
protected:
    // A catalogue of the given rewards, built the way start-up builds it.
    static void Start(std::vector<RewardConfig> rewards) {
        RewardsConfig config;
        config._allRewards = std::move(rewards);
        RewardsConfig::SetInstance(std::move(config));
        RewardManager::Init();
    }
    static RewardConfig Config(ChunkType key, bool unlocked = false) {
        RewardConfig c;
        c.Key = key;
        c.IsUnlock = unlocked;
        return c;
    }
};

} // namespace

TEST_F(RewardManagerTest, RepeatedKeyKeepsTheFirstEntryAndIsLoggedOnce) {
    // Differs from the first Coke entry in both unlock state and texture, so the checks can tell
    // which of the two was kept.
    RewardConfig second = Config(ChunkType::Coke, true);
    second.Texture = "second";
    Start({Config(ChunkType::Coke), Config(ChunkType::Apple), second});
    ASSERT_EQ(RewardManager::Rewards().size(), 2u);
    EXPECT_EQ(RewardManager::GetReward(ChunkType::Coke)->Config().Texture, "");
    EXPECT_FALSE(RewardManager::IsRewardUnlocked(ChunkType::Coke));
    EXPECT_EQ(Log::Count(LogLevel::Error, "Награды содержат одинаковые ключи Coke"), 1);
}

TEST_F(RewardManagerTest, StoredValueOtherThanOneReadsAsLockedAndIsWrittenBack) {
    PlayerStorage::SetInt("Apple", 2);
    PlayerStorage::SetInt("Cup", 1);
    PlayerStorage::SetInt("Soap", 1);
    // Apple's stored 2 is not 1, so it loads as locked and is rewritten as 0. Cup's stored 1 wins
    // over the locked state in its configuration. Toothpaste has no stored value, so its
    // configured state is used and written as 1.
    Start({Config(ChunkType::Apple), Config(ChunkType::Cup), Config(ChunkType::Toothpaste, true)});
    EXPECT_FALSE(RewardManager::IsRewardUnlocked(ChunkType::Apple));
    EXPECT_EQ(PlayerStorage::GetInt("Apple", -1), 0);
    EXPECT_TRUE(RewardManager::IsRewardUnlocked(ChunkType::Cup));
    EXPECT_EQ(PlayerStorage::GetInt("Toothpaste", -1), 1);
    // Soap is not in the catalogue: its key is left alone.
    EXPECT_EQ(PlayerStorage::GetInt("Soap", -1), 1);
    EXPECT_EQ(RewardManager::GetAllUnlockRewards(),
              (std::vector<ChunkType>{ChunkType::Cup, ChunkType::Toothpaste}));
    // Both lists must agree after start-up, in order as well as content.
    EXPECT_EQ(UnlockChunkTypeController::UnlockedTypes(), RewardManager::GetAllUnlockRewards());
}

TEST_F(RewardManagerTest, UnlockIsStoredFlaggedAndAnnouncedOnce) {
    Start({Config(ChunkType::Toothpaste, true), Config(ChunkType::Apple)});
    std::vector<ChunkType> announced;
    auto connection =
        engine::Connect(RewardManager::RewardUnlocked, [&](ChunkType k) { announced.push_back(k); });
    RewardManager::UnlockReward(ChunkType::Apple);
    EXPECT_EQ(announced, std::vector<ChunkType>{ChunkType::Apple});
    EXPECT_EQ(PlayerStorage::GetInt("Apple", 0), 1);
    EXPECT_TRUE(RewardManager::IsNeedGenerateTypeChunk());
    EXPECT_EQ(PlayerStorage::GetInt("KeyIsNeedGenerateTypeChunk", 0), 1);
    EXPECT_EQ(UnlockChunkTypeController::GetLast(), ChunkType::Apple);

    // A second unlock of the same key only logs an error. There is no new event, and the unlocked
    // list stays at Toothpaste and Apple.
    RewardManager::UnlockReward(ChunkType::Apple);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Награда c ключем Apple уже была разблокирована"), 1);
    EXPECT_EQ(UnlockChunkTypeController::UnlockedTypes().size(), 2u);
}

TEST_F(RewardManagerTest, LastUnlockedRewardIsTheNewestAndClearsTheStoredFlag) {
    Start({Config(ChunkType::Toothpaste, true), Config(ChunkType::Coke), Config(ChunkType::Cup)});
    // Unlocked in the opposite order to the catalogue, so the newest reward, Coke, is not the last
    // unlocked one in catalogue order.
    RewardManager::UnlockReward(ChunkType::Cup);
    RewardManager::UnlockReward(ChunkType::Coke);
    // This getter has a side effect: it also clears the flag, in memory and in storage. Check the
    // flag before calling it if its value matters.
    EXPECT_EQ(RewardManager::GetLastUnlockedReward(), ChunkType::Coke);
    EXPECT_FALSE(RewardManager::IsNeedGenerateTypeChunk());
    EXPECT_EQ(PlayerStorage::GetInt("KeyIsNeedGenerateTypeChunk", -1), 0);
}

TEST_F(RewardManagerTest, StoredFlagAboveZeroIsSetAtStartUp) {
    // Any value above zero counts as set and is normalised, so 5 is written back as 1.
    PlayerStorage::SetInt("KeyIsNeedGenerateTypeChunk", 5);
    Start({Config(ChunkType::Toothpaste, true)});
    EXPECT_TRUE(RewardManager::IsNeedGenerateTypeChunk());
    EXPECT_EQ(PlayerStorage::GetInt("KeyIsNeedGenerateTypeChunk", -1), 1);
}

TEST_F(RewardManagerTest, UnknownKeysAreLoggedByName) {
    Start({});
    EXPECT_FALSE(RewardManager::IsRewardUnlocked(ChunkType::Soap));
    EXPECT_EQ(RewardManager::GetReward(ChunkType::Soap), nullptr);
    // -1 has no name, so the message shows the number. The two Soap lookups above log one error
    // each, which gives the count of 2.
    RewardManager::UnlockReward(static_cast<ChunkType>(-1));
    EXPECT_EQ(Log::Count(LogLevel::Error, "Награда с ключом Soap не найдена"), 2);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Награда с ключом -1 не найдена"), 1);
    EXPECT_TRUE(UnlockChunkTypeController::UnlockedTypes().empty());
    EXPECT_FALSE(UnlockChunkTypeController::GetLast().has_value());
}

TEST_F(RewardManagerTest, UnlockStateChangesAreAnnouncedByTheEntry) {
    Start({Config(ChunkType::Washcloth)});
    Reward* reward = RewardManager::GetReward(ChunkType::Washcloth);
    ASSERT_NE(reward, nullptr);
    std::vector<bool> states;
    auto connection = engine::Connect(reward->IsUnlockChanged, [&](bool s) { states.push_back(s); });
    // One load and one unlock reach the handler three times, with false twice before true.
    // Listeners therefore have to accept a repeated state.
    reward->Load();
    RewardManager::UnlockReward(ChunkType::Washcloth);
    EXPECT_EQ(states, (std::vector<bool>{false, false, true}));
}
