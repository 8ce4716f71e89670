/*
 * Checks the editing of a level's path, a list of typed dots on a grid, along with what is kept
 * beside it: the grid of occupied cells, the set used to spot duplicates and the cached dot count.
 * The tests edit through AddItem, SetValueDot and SetSchemeType and then read the list back, since
 * the order of the dots is the order of the path. One test writes the list directly to make the
 * set fall behind.
 */
#include "game/level/LevelConfig.h"

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class LevelConfigTest : public testing_support::EngineTest {};

std::vector<ChunkType> Types(const LevelConfig& config) {
    std::vector<ChunkType> types;
    for (const Dots& d : config.SchemeDots)
        types.push_back(d.Type);
    return types;
}

} // namespace

TEST_F(LevelConfigTest, NewConfigIsEmptyAndUncounted) {
    LevelConfig config;
    EXPECT_TRUE(config.SchemeDots.empty());
    // -1 marks a count that has not been taken yet, unlike the 0 that CountDots returns for an
    // empty path.
    EXPECT_EQ(config.cashCount, -1);
    EXPECT_EQ(config.buffDots, Dots::Get());
    EXPECT_EQ(config.Size, glm::ivec2(10, 10));
    // An empty path answers (0, 0), which is also a real cell, so this result cannot be used to
    // test for emptiness.
    EXPECT_EQ(config.GetLastDot(), glm::ivec2(0, 0));
    EXPECT_EQ(config.CountDots(), 0);
}

TEST_F(LevelConfigTest, AddingADotResetsThePreviousEndOfThePath) {
    LevelConfig config;
    config.AddItem(0, 0);
    config.AddItem(1, 0);
    config.AddItem(2, 0);
    EXPECT_EQ(Types(config), std::vector<ChunkType>(3, ChunkType::Toothpaste));
    // The types are now Coke, Toothpaste, Apple. Adding (2, 1) turns the old end, Apple, back to
    // Toothpaste and leaves Coke alone, as it was not the end.
    config.SetSchemeType(2, ChunkType::Apple);
    config.SetSchemeType(0, ChunkType::Coke);
    config.AddItem(2, 1);
    EXPECT_EQ(Types(config), (std::vector<ChunkType>{ChunkType::Coke, ChunkType::Toothpaste,
                                                     ChunkType::Toothpaste, ChunkType::Toothpaste}));
    EXPECT_EQ(config.GetLastDot(), glm::ivec2(2, 1));
    EXPECT_EQ(config.cashCount, 4);
}

TEST_F(LevelConfigTest, AddingACellAlreadyOnThePathChangesNothing) {
    LevelConfig config;
    config.AddItem(3, 4);
    config.AddItem(5, 4);
    // The end of the path gets a type of its own, because an add that went through would reset it.
    config.SetSchemeType(1, ChunkType::Soap);
    config.cashCount = 7; // a stale count shows whether the call touched it
    config.AddItem(3, 4);
    EXPECT_EQ(config.SchemeDots.size(), 2u);
    EXPECT_EQ(config.SchemeDots[1].Type, ChunkType::Soap);
    EXPECT_EQ(config.cashCount, 7);
}

TEST_F(LevelConfigTest, LookupsFindTheFirstDotOfACell) {
    LevelConfig config;
    config.SetValueDot(1, 1, true);
    config.SetValueDot(2, 1, true);
    config.SetValueDot(3, 1, true);
    config.SetSchemeType(1, ChunkType::Cup);
    EXPECT_TRUE(config.SchemePath[2][1]);
    // Starts as a type that neither lookup returns, so the checks show that FarDot writes it on a
    // hit and on a miss.
    ChunkType type = ChunkType::Soap;
    EXPECT_EQ(config.FarDot(2, 1, type), 1);
    EXPECT_EQ(type, ChunkType::Cup);
    EXPECT_EQ(config.GetItem(2, 1), ChunkType::Cup);
    EXPECT_EQ(config.FarDot(9, 9, type), -1);
    EXPECT_EQ(type, ChunkType::Toothpaste);
    // A miss reads the same as a real Toothpaste dot; only FarDot's -1 tells them apart.
    EXPECT_EQ(config.GetItem(9, 9), ChunkType::Toothpaste);

    config.SetValueDot(2, 1, false);
    EXPECT_FALSE(config.SchemePath[2][1]);
    EXPECT_EQ(config.SchemeDots.size(), 2u);
    // Removing the middle dot moves (3, 1) from index 2 to index 1, so an index from FarDot is
    // good only until the next removal.
    EXPECT_EQ(config.FarDot(3, 1, type), 1);
    EXPECT_EQ(config.cashCount, 2);
}

TEST_F(LevelConfigTest, OutOfRangeEditsAreLoggedAndIgnored) {
    LevelConfig config;
    config.AddItem(0, 0);
    // The path has one dot, so only index 0 is valid. In the 10 by 10 grid cells run from 0 to 9,
    // which puts 10 and -1 just outside.
    config.SetSchemeType(5, ChunkType::Apple);
    config.SetSchemeType(-1, ChunkType::Apple);
    config.SetValueDot(10, 0, true);
    config.SetValueDot(0, -1, true);
    EXPECT_EQ(engine::Log::ErrorCount(), 4);
    EXPECT_EQ(config.SchemeDots.size(), 1u);
    EXPECT_EQ(config.SchemeDots[0].Type, ChunkType::Toothpaste);
}

TEST_F(LevelConfigTest, CellSetIsRebuiltWhenItNoLongerMatchesThePath) {
    LevelConfig config;
    // Assigned without AddItem, so the set knows neither cell. If it were not rebuilt, the add
    // below would put (4, 4) on the path twice.
    config.SchemeDots = {Dots::Get({4, 4}, ChunkType::Coke), Dots::Get({5, 4}, ChunkType::Apple)};
    config.AddItem(4, 4); // already on the path once the set is rebuilt
    EXPECT_EQ(config.SchemeDots.size(), 2u);
    config.RemoveItem(4, 4);
    ASSERT_EQ(config.SchemeDots.size(), 1u);
    EXPECT_EQ(config.SchemeDots[0], Dots::Get({5, 4}, ChunkType::Apple));
}
