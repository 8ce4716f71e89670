/*
 * Checks the catalogue that groups chunk templates by kind, picks a template id for a kind and
 * looks up the scheme of a level. Each test fills a manager of its own. The member calls work on
 * that manager directly, while the static ones answer from whichever manager was last passed to
 * SetInstance, so that call has to come first.
 */
#include "game/level/LevelConfigManager.h"

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <set>

using namespace game;

namespace {

class LevelConfigManagerTest : public testing_support::EngineTest {};

// The path is made from the id, so id 3 gives "templates/test/3".
ChunkTemplateInfo Chunk(ChunkType type, int id) {
    return {"templates/test/" + std::to_string(id), type, id};
}

} // namespace

TEST_F(LevelConfigManagerTest, TypeValueListsEachKindsIdsInReverseOrder) {
    LevelConfigManager manager;
    manager.ChunkConfigs = {Chunk(ChunkType::Coke, 1), Chunk(ChunkType::Apple, 2), Chunk(ChunkType::Coke, 3)};
    const auto& map = manager.TypeValue();
    // Two entries only: a kind without templates has no key at all, so at() may be used just for
    // kinds known to be listed.
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(static_cast<int>(ChunkType::Coke)), (std::vector<int>{3, 1}));
    EXPECT_EQ(map.at(static_cast<int>(ChunkType::Apple)), (std::vector<int>{2}));
}

TEST_F(LevelConfigManagerTest, TypeValueIsBuiltOnceAndCached) {
    LevelConfigManager manager;
    manager.ChunkConfigs = {Chunk(ChunkType::Soap, 5)};
    // This first call builds the map. A template added afterwards stays invisible, so the list has
    // to be complete before anyone asks.
    manager.TypeValue();
    manager.ChunkConfigs.push_back(Chunk(ChunkType::Cup, 6));
    EXPECT_FALSE(manager.TypeValue().contains(static_cast<int>(ChunkType::Cup)));
}

TEST_F(LevelConfigManagerTest, KindWithOneTemplateAlwaysYieldsIt) {
    LevelConfigManager manager;
    manager.ChunkConfigs = {Chunk(ChunkType::Start, 40), Chunk(ChunkType::Finish, 41),
                            Chunk(ChunkType::Finish, 42)};
    LevelConfigManager::SetInstance(manager);
    std::set<int> finishes;
    // With two equally likely finishes, 50 draws leave practically no chance of missing one of
    // them.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(LevelConfigManager::GetChunk(ChunkType::Start), 40);
        finishes.insert(LevelConfigManager::GetChunk(ChunkType::Finish).value());
    }
    EXPECT_EQ(finishes, (std::set<int>{41, 42}));
}

TEST_F(LevelConfigManagerTest, KindWithoutTemplateFailsWithAnError) {
    LevelConfigManager manager;
    manager.ChunkConfigs = {Chunk(ChunkType::Coke, 1)};
    EXPECT_FALSE(manager.GetChunkInstance(ChunkType::TrafficLights).has_value());
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "Chunk template not found with type = TrafficLights"));
}

TEST_F(LevelConfigManagerTest, GetLevelClampsToTheLastSchemeAndRejectsNegatives) {
    LevelConfigManager manager;
    for (int i = 0; i < 5; ++i) {
        LevelConfig scheme;
        // Scheme i ends at cell (i, 0), so the last dot tells which scheme was returned: level
        // 1000 is clamped to index 4 and gives (4, 0).
        scheme.AddItem(i, 0);
        manager.LevelsConfigs.push_back(scheme);
    }
    LevelConfigManager::SetInstance(manager);
    LevelConfig* last = LevelConfigManager::GetLevel(1000);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetLastDot(), glm::ivec2(4, 0));
    EXPECT_EQ(LevelConfigManager::GetLevel(1)->GetLastDot(), glm::ivec2(1, 0));
    EXPECT_EQ(LevelConfigManager::GetLevel(-1), nullptr);
    // The one error comes from the negative level; clamping a level that is too high is silent.
    EXPECT_EQ(engine::Log::ErrorCount(), 1);

    LevelConfigManager::SetInstance(LevelConfigManager{});
    EXPECT_EQ(LevelConfigManager::GetLevel(0), nullptr);
}
