// The generator's choice of a level: recipes by level number, slot filling,
// the newest kind forced into the first middle slot, and bad data.
#include "game/level/LevelGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerStorage.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "game/progress/UnlockChunkTypeController.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>

using namespace game;
using engine::Log;
using engine::LogLevel;

namespace {

using Slots = std::vector<ChunkTypeConfig>;
// One-letter slots let a recipe read as a pattern: {B, O, B} asks for an unlocked kind, an
// obstacle, then an unlocked kind again.
constexpr ChunkTypeConfig B = ChunkTypeConfig::Base;
constexpr ChunkTypeConfig O = ChunkTypeConfig::Obsticle;

// Each test installs a reward catalogue, fills the generator's recipe lists directly and compares
// the level it returns. The recipe lists start out unfilled here, so a test has to supply its own.
class LevelGeneratorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        generator = engine::GameObject::Create("Level")->AddComponent<LevelGenerator>();
        // With a single obstacle kind, an O slot can only become TrafficLights, so tests can
        // compare whole levels without fixing a random seed.
        generator->_obsticles = {ChunkType::TrafficLights};
    }

    // A catalogue with these rewards, Toothpaste unlocked from the start.
    static void Rewards(std::vector<ChunkType> locked) {
        RewardsConfig config;
        RewardConfig first;
        first.Key = ChunkType::Toothpaste;
        first.IsUnlock = true;
        config._allRewards.push_back(first);
        // Only the key is set, so these kinds keep the config's default lock state until a test
        // calls UnlockReward.
        for (ChunkType key : locked) {
            RewardConfig c;
            c.Key = key;
            config._allRewards.push_back(c);
        }
        // The catalogue has to be in place before Init runs, so that the manager starts from this
        // test's rewards.
        RewardsConfig::SetInstance(std::move(config));
        RewardManager::Init();
    }

    // The level as play sets it (level 0 is what the setter makes of a negative one).
    static void Level(int level) { PlayerData::SetCurrentLevel(level); }

    // Reduces a level to its kinds for comparison, and checks on the way that the generator left
    // every Dot at (0, 0).
    static std::vector<ChunkType> Kinds(const std::vector<Dots>& level) {
        std::vector<ChunkType> kinds;
        for (const Dots& d : level) {
            EXPECT_EQ(d.Dot, glm::ivec2(0, 0));
            kinds.push_back(d.Type);
        }
        return kinds;
    }

    LevelGenerator* generator = nullptr;
};

} // namespace

TEST_F(LevelGeneratorTest, LevelNumberPicksTutorialThenDefaultRecipes) {
    Rewards({});
    // Recipe lengths tell the recipes apart: tutorial i has i + 1 slots, default j has j + 4.
    for (int i = 0; i < 3; ++i)
        generator->_turorial.push_back({Slots(static_cast<std::size_t>(i + 1), O)});
    for (int j = 0; j < 4; ++j)
        generator->_default.push_back({Slots(static_cast<std::size_t>(j + 4), O)});
    // A level below the tutorial count uses that index directly: level 1 takes tutorial 1 with 2
    // slots. From level 3 on, the index is the level modulo the default count: 3 % 4 = 3 gives 7
    // slots, 4 % 4 = 0 gives 4, 5 % 4 = 1 gives 5.
    const std::vector<std::pair<int, std::size_t>> expectedSlots{{1, 2}, {2, 3}, {3, 7}, {4, 4}, {5, 5}};
    for (const auto& [level, slots] : expectedSlots) {
        Level(level);
        auto description = generator->GenerateNewLevel();
        ASSERT_TRUE(description) << "level " << level;
        // The two extra entries are Start and Finish, which recipes don't list.
        EXPECT_EQ(description->size(), slots + 2) << "level " << level;
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(LevelGeneratorTest, SlotsBecomeUnlockedAndObstacleKinds) {
    Rewards({});
    // With no tutorials and one default recipe, every level number lands on index 0, so the test
    // needn't set a level.
    generator->_default = {{{B, O, B}}};
    auto description = generator->GenerateNewLevel();
    ASSERT_TRUE(description);
    EXPECT_EQ(Kinds(*description),
              (std::vector<ChunkType>{ChunkType::Start, ChunkType::Toothpaste, ChunkType::TrafficLights,
                                      ChunkType::Toothpaste, ChunkType::Finish}));
}

TEST_F(LevelGeneratorTest, JustUnlockedKindTakesTheFirstMiddleSlotOnce) {
    Rewards({ChunkType::Apple});
    // Both slots ask for obstacles, so Apple can appear only by being forced in, not by a random
    // draw.
    generator->_default = {{{O, O}}};
    RewardManager::UnlockReward(ChunkType::Apple);
    // The order of the two calls matters: the first uses up the pending flag, and the second shows
    // the recipe unchanged.
    const auto first = Kinds(*generator->GenerateNewLevel());
    const auto second = Kinds(*generator->GenerateNewLevel());
    EXPECT_EQ(first, (std::vector<ChunkType>{ChunkType::Start, ChunkType::Apple, ChunkType::TrafficLights,
                                             ChunkType::Finish}));
    EXPECT_EQ(second, (std::vector<ChunkType>{ChunkType::Start, ChunkType::TrafficLights,
                                              ChunkType::TrafficLights, ChunkType::Finish}));
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerStorage::GetInt("KeyIsNeedGenerateTypeChunk", -1), 0);
}

TEST_F(LevelGeneratorTest, EmptyRecipeWithTheFlagSetLosesItsFinishEntryAndClearsTheFlag) {
    Rewards({ChunkType::Cup});
    // This is one recipe with zero slots, not an empty recipe list, which would yield no level at
    // all.
    generator->_default = {{}};
    RewardManager::UnlockReward(ChunkType::Cup);
    auto description = generator->GenerateNewLevel();
    EXPECT_EQ(Kinds(*description), (std::vector<ChunkType>{ChunkType::Start, ChunkType::Cup}));
    EXPECT_FALSE(RewardManager::IsNeedGenerateTypeChunk());
}

TEST_F(LevelGeneratorTest, DebugLevelIsFixedAndStillShowsTheNewestKind) {
    Rewards({ChunkType::Soap});
    generator->_isDebug = true;
    generator->_debug = {ChunkType::Coke, ChunkType::Coke};
    // One slot would give three entries, so the four expected below prove that the debug list was
    // used instead.
    generator->_default = {{{O}}};
    EXPECT_EQ(
        Kinds(*generator->GenerateNewLevel()),
        (std::vector<ChunkType>{ChunkType::Start, ChunkType::Coke, ChunkType::Coke, ChunkType::Finish}));
    RewardManager::UnlockReward(ChunkType::Soap);
    EXPECT_EQ(
        Kinds(*generator->GenerateNewLevel()),
        (std::vector<ChunkType>{ChunkType::Start, ChunkType::Soap, ChunkType::Coke, ChunkType::Finish}));
}

TEST_F(LevelGeneratorTest, AStoredLevelBelowOneIsRepairedAndPlaysTheFirstLevel) {
    Rewards({});
    // Among these recipes only tutorial 1 has two slots. A size of 4 therefore identifies level 1;
    // the others would give 3, 5, 6 or 7.
    generator->_turorial = {{{O}}, {{O, O}}};
    generator->_default = {{{O, O, O}}, {{O, O, O, O}}, {{O, O, O, O, O}}};
    for (int level : {-1, -7, std::numeric_limits<int>::min()}) {
        Log::ClearCaptured();
        // Writing the stored value directly bypasses the setter, so Load is what meets the bad
        // number.
        engine::PlayerStorage::SetInt("levelIndex", level);
        PlayerData::Load();
        auto description = generator->GenerateNewLevel();
        ASSERT_TRUE(description);
        EXPECT_EQ(description->size(), 4u) << level;
        EXPECT_EQ(Log::ErrorCount(), 1) << level; // the repair, reported once
    }
    // The setter keeps the same range as the loader: no level below 1 is ever played.
    Level(0);
    EXPECT_EQ(PlayerData::CurrentLevel(), 1);
}

TEST_F(LevelGeneratorTest, HugeLevelNumbersCycleTheDefaultRecipes) {
    Rewards({});
    generator->_default = {{{O}}, {{O, O}}, {{O, O, O}}};
    // Remainder 1 selects the second recipe, whose two slots plus Start and Finish make 4 entries.
    Level(std::numeric_limits<int>::max()); // 2147483647 = 3 * 715827882 + 1
    EXPECT_EQ(generator->GenerateNewLevel()->size(), 4u);
}

TEST_F(LevelGeneratorTest, MissingDataStopsTheBuildWithAnError) {
    struct Case {
        const char* name;
        std::vector<LevelConfigData> defaults;
        std::vector<ChunkType> obstacles;
        bool anyUnlocked;
    };
    // Each case lacks one thing, and its recipe, if it has one, asks for exactly that: an O slot
    // without obstacles, a B slot with nothing unlocked.
    const std::vector<Case> cases{
        {"no default recipe", {}, {ChunkType::TrafficLights}, true},
        {"no obstacle kind", {{{O}}}, {}, true},
        {"no unlocked kind", {{{B}}}, {ChunkType::TrafficLights}, false},
    };
    for (const Case& c : cases) {
        // Clears what the previous case unlocked; otherwise the last case would still find
        // Toothpaste.
        engine::Reset::All();
        Log::ClearCaptured();
        if (c.anyUnlocked)
            Rewards({});
        LevelGenerator* g = engine::GameObject::Create("Level")->AddComponent<LevelGenerator>();
        g->_default = c.defaults;
        g->_obsticles = c.obstacles;
        EXPECT_EQ(g->GenerateNewLevel(), nullptr) << c.name;
        EXPECT_GE(Log::ErrorCount(), 1) << c.name;
    }
}

TEST(UnlockChunkTypeController, AddingAListedKindIsLoggedAndIgnored) {
    engine::Reset::All();
    Log::ClearCaptured();
    UnlockChunkTypeController::Add(ChunkType::Coke);
    UnlockChunkTypeController::Add(ChunkType::Apple);
    UnlockChunkTypeController::Add(ChunkType::Coke);
    // The repeated Coke neither adds an entry nor moves to the end, so Apple stays the newest.
    EXPECT_EQ(UnlockChunkTypeController::UnlockedTypes(),
              (std::vector<ChunkType>{ChunkType::Coke, ChunkType::Apple}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Exist key Coke"));
    EXPECT_EQ(UnlockChunkTypeController::GetLast(), ChunkType::Apple);
    engine::Reset::All();
}

TEST(UnlockChunkTypeController, RandomValueBiasesTowardsTheNewestKind) {
    engine::Reset::All();
    // A fixed seed makes the 200 draws below the same on every run.
    engine::Random::InitState(7);
    for (ChunkType k : {ChunkType::Coke, ChunkType::Apple, ChunkType::Cup})
        UnlockChunkTypeController::Add(k);
    std::set<ChunkType> drawn;
    for (int i = 0; i < 200; ++i) {
        // At 100 the newest kind comes out every time; at 0 the draw ranges over all the unlocked
        // kinds, the newest included.
        EXPECT_EQ(UnlockChunkTypeController::GetRandomType(100), ChunkType::Cup);
        drawn.insert(UnlockChunkTypeController::GetRandomType(0).value());
    }
    EXPECT_EQ(drawn.size(), 3u);
    // The unlocked kinds are shared static state, so they are cleared again for whichever test
    // runs next.
    engine::Reset::All();
}
