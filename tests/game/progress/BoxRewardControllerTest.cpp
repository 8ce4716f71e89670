/*
 * Follows the progress bar of the reward boxes from finished levels to the claim that unlocks a
 * reward and empties the bar. A test that needs earlier progress writes it to PlayerStorage before
 * calling Start, which installs the configuration and runs RewardManager::Init. The current box is
 * the first in the list whose reward is still locked, so unlocking a reward anywhere moves the bar
 * to another box. Progress grows by 10 with each UpdateProgress and is stored as it changes.
 */
#include "game/progress/BoxRewardController.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/PlayerStorage.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Log;
using engine::LogLevel;
using engine::PlayerStorage;

namespace {

// The Russian text says that no reward was found and there is nothing to receive. Log::Count looks
// for it, so it must follow the controller's wording.
constexpr const char* NO_BOX_ERROR = "Награда не найдена нечего получать";

class BoxRewardControllerTest : public testing_support::EngineTest {
protected:
    // Starts the catalogue with Coke, Apple and Cup locked and Toothpaste
    // unlocked, and the given boxes, the way start-up does.
    static void Start(std::vector<BoxRewards> boxes) {
        RewardsConfig config;
        config._allRewards = {Reward(ChunkType::Toothpaste, true), Reward(ChunkType::Coke),
                              Reward(ChunkType::Apple), Reward(ChunkType::Cup)};
        config._boxRewardses = std::move(boxes);
        // Installed before Init, which starts the catalogue from this configuration.
        RewardsConfig::SetInstance(std::move(config));
        RewardManager::Init();
    }
    static RewardConfig Reward(ChunkType key, bool unlocked = false) {
        RewardConfig c;
        c.Key = key;
        c.IsUnlock = unlocked;
        return c;
    }
    // The default of -1 tells a key that was never written from a stored 0.
    static int Stored() { return PlayerStorage::GetInt("BoxRewardProgress", -1); }
};

} // namespace

// The bar's target is what is left to go (CountLevelsToOpen minus progress),
// so a 40-level box is ready at the third finish.
TEST_F(BoxRewardControllerTest, FortyLevelBoxFillsOverThreeFinishesWithAShrinkingTarget) {
    Start({{ChunkType::Coke, 40}});
    struct Finish {
        int progress, target, next;
        bool ready;
    };
    // A box is ready when the next progress reaches the target: 10 against 40 and 20 against 30
    // fall short, 30 against 20 is enough. Equality is enough too, as for a 10-level box at
    // progress 0.
    const Finish finishes[] = {{0, 40, 10, false}, {10, 30, 20, false}, {20, 20, 30, true}};
    for (const Finish& f : finishes) {
        SCOPED_TRACE(f.progress);
        EXPECT_EQ(BoxRewardController::CurrentProgress(), f.progress);
        EXPECT_EQ(BoxRewardController::GetCountGemsToNextReward(), f.target);
        EXPECT_EQ(BoxRewardController::GetNextProgress(), f.next);
        EXPECT_EQ(BoxRewardController::IsRewardReady(), f.ready);
        // The ready row adds no progress, so the stored value ends at 20.
        if (!f.ready)
            BoxRewardController::UpdateProgress();
    }
    EXPECT_EQ(Stored(), 20);
}

TEST_F(BoxRewardControllerTest, ClaimUnlocksTheBoxRewardEmptiesTheBarAndMovesToTheNextBox) {
    // Progress 20 makes the 40-level box ready at once, with 20 left to go and 30 as the next
    // progress.
    PlayerStorage::SetInt("BoxRewardProgress", 20);
    Start({{ChunkType::Coke, 40}, {ChunkType::Apple, 10}});
    ASSERT_TRUE(BoxRewardController::IsRewardReady());
    BoxRewardController::ClaimReward();
    EXPECT_TRUE(RewardManager::IsRewardUnlocked(ChunkType::Coke));
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 0);
    EXPECT_EQ(Stored(), 0);
    ASSERT_NE(BoxRewardController::FindReward(), nullptr);
    EXPECT_EQ(BoxRewardController::FindReward()->Key, ChunkType::Apple);
    // A 10-level box is ready at its first finish.
    EXPECT_TRUE(BoxRewardController::IsRewardReady());
}

TEST_F(BoxRewardControllerTest, WithEveryBoxUnlockedThereIsNoBoxAndClaimingChangesNothing) {
    // Toothpaste starts unlocked, so the only box is already behind the player.
    Start({{ChunkType::Toothpaste, 10}});
    BoxRewardController::UpdateProgress();
    EXPECT_FALSE(BoxRewardController::HasNextReward());
    EXPECT_FALSE(BoxRewardController::IsRewardReady());
    EXPECT_EQ(BoxRewardController::GetCountGemsToNextReward(), 999999);
    BoxRewardController::ClaimReward();
    EXPECT_EQ(Log::Count(LogLevel::Error, NO_BOX_ERROR), 1);
    // With no box left the progress still counts levels; nothing resets it.
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 10);
}

TEST_F(BoxRewardControllerTest, ABoxUnlockedElsewhereHandsTheBarToTheNextBoxWithTheProgressKept) {
    PlayerStorage::SetInt("BoxRewardProgress", 30);
    Start({{ChunkType::Coke, 100}, {ChunkType::Apple, 40}});
    // The Coke box has 100 - 30 = 70 to go and the next progress is 40. Once Coke is unlocked, the
    // Apple box has 40 - 30 = 10 to go, and the same 40 is enough.
    EXPECT_FALSE(BoxRewardController::IsRewardReady());
    RewardManager::UnlockReward(ChunkType::Coke);
    EXPECT_EQ(BoxRewardController::FindReward()->Key, ChunkType::Apple);
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 30);
    EXPECT_EQ(BoxRewardController::GetCountGemsToNextReward(), 10);
    EXPECT_TRUE(BoxRewardController::IsRewardReady());
}

TEST_F(BoxRewardControllerTest, ABoxWhoseRewardIsNotInTheCatalogueStaysCurrentAndItsClaimStillEmptiesTheBar) {
    PlayerStorage::SetInt("BoxRewardProgress", 40);
    // Soap is not among the rewards that Start sets up, so claiming cannot unlock it and the box
    // stays first in line. The Coke box behind it is not reached.
    Start({{ChunkType::Soap, 40}, {ChunkType::Coke, 40}});
    EXPECT_EQ(BoxRewardController::FindReward()->Key, ChunkType::Soap);
    BoxRewardController::ClaimReward();
    EXPECT_EQ(BoxRewardController::CurrentProgress(), 0);
    EXPECT_EQ(BoxRewardController::FindReward()->Key, ChunkType::Soap);
    EXPECT_FALSE(RewardManager::IsRewardUnlocked(ChunkType::Coke));
}

TEST_F(BoxRewardControllerTest, LoadWritesTheProgressBackAndMendsADamagedValue) {
    struct Case {
        int stored, loaded;
    };
    // A negative value is mended to 0 with one error. 70 is kept although the box asks for only
    // 40, as progress is not bounded by the current box.
    for (const Case c : {Case{-50, 0}, Case{70, 70}}) {
        SCOPED_TRACE(c.stored);
        // Clears the state of the previous case, and the next line its log, so that ErrorCount
        // covers one load only.
        engine::Reset::All();
        Log::ClearCaptured();
        PlayerStorage::SetInt("BoxRewardProgress", c.stored);
        Start({{ChunkType::Coke, 40}});
        EXPECT_EQ(BoxRewardController::CurrentProgress(), c.loaded);
        EXPECT_EQ(Stored(), c.loaded);
        EXPECT_EQ(Log::ErrorCount(), c.stored < 0 ? 1 : 0);
    }
}

// The setter keeps the loader's range, so a progress counted past its
// maximum is the maximum, and the next start reads it back unrepaired.
TEST_F(BoxRewardControllerTest, ProgressCountedPastItsMaximumStaysAtItAndLoadsBackUnrepaired) {
    Start({{ChunkType::Coke, 40}});
    // Five below the maximum, so the 10 added by the next finish would pass it by five.
    BoxRewardController::SetCurrentProgress(BoxRewardController::MaxProgress - 5);
    BoxRewardController::UpdateProgress();
    EXPECT_EQ(BoxRewardController::CurrentProgress(), BoxRewardController::MaxProgress);
    EXPECT_EQ(Stored(), BoxRewardController::MaxProgress);
    // The largest 32-bit int, held to the same maximum when set directly.
    BoxRewardController::SetCurrentProgress(2147483647);
    EXPECT_EQ(BoxRewardController::CurrentProgress(), BoxRewardController::MaxProgress);
    Log::ClearCaptured();
    // Reads the stored maximum back: the bound itself is in range, so no error is logged.
    BoxRewardController::Load();
    EXPECT_EQ(BoxRewardController::CurrentProgress(), BoxRewardController::MaxProgress);
    EXPECT_EQ(Log::ErrorCount(), 0);
}
