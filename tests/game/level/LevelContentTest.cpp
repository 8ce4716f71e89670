// The shipped level content, built the way the game builds it: every level
// from 1 to 30 is laid from the real templates through the real pool, with
// the wheel on the start chunk, and nothing in the log complains.
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/boot/GameBoot.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/BaseChunk.h"
#include "game/level/BonusColorScheme.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/wheel/Wheel.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <set>

using namespace game;
using engine::Log;

namespace {

class LevelContentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::GameBoot::RegisterComponents();
        // The game's own start-up sequence: caches, pool, catalogue, player data.
        engine::GameObject::Create("Application")->AddComponent<ApplicationObserver>();
        engine::GameObject* level = engine::Templates::Instantiate("templates/level/Level");
        ASSERT_NE(level, nullptr);
        generator = level->GetComponent<LevelGenerator>();
        ASSERT_NE(generator, nullptr);
        ASSERT_EQ(generator->wayBuilders.size(), 1u);
        way = generator->wayBuilders[0];
    }

    // Every line of the log at error level, for the failure message.
    static std::string Errors() {
        std::string text;
        for (const engine::LogLine& line : Log::Captured())
            if (line.level == engine::LogLevel::Error)
                text += line.text + "\n";
        return text;
    }

    const LevelConfigData& RecipeOf(int level) const {
        if (level < static_cast<int>(generator->_turorial.size()))
            return generator->_turorial[static_cast<std::size_t>(level)];
        return generator->_default[static_cast<std::size_t>(level) % generator->_default.size()];
    }

    LevelGenerator* generator = nullptr;
    WayBuilder* way = nullptr;
};

} // namespace

TEST_F(LevelContentTest, LevelsOneToThirtyAreLaidEndToEndWithoutAnError) {
    const std::set<ChunkType> obstacles(generator->_obsticles.begin(), generator->_obsticles.end());
    std::size_t longest = 0;
    for (int level = 1; level <= 30; ++level) {
        PlayerData::SetCurrentLevel(level);
        generator->GenerateLeve();
        const auto& chunks = way->Chunks;
        EXPECT_EQ(LevelGenerator::IsBonusLevel(), level % 5 == 0) << "level " << level;
        EXPECT_EQ(BonusColorScheme::IsApplied(), LevelGenerator::IsBonusLevel()) << "level " << level;
        if (LevelGenerator::IsBonusLevel()) {
            // A bonus level: its own recipe, every middle chunk one of the bonus chunks.
            const auto& bonus =
                generator->_bonus[static_cast<std::size_t>(level / 5 - 1) % generator->_bonus.size()];
            ASSERT_EQ(chunks.size(), bonus.LevelConfig.size() + 2) << "level " << level << "\n" << Errors();
            for (std::size_t i = 1; i + 1 < chunks.size(); ++i)
                EXPECT_NE(std::find(generator->_bonusChunks.begin(), generator->_bonusChunks.end(),
                                    chunks[i]->Id()),
                          generator->_bonusChunks.end())
                    << "level " << level << " chunk " << i;
            EXPECT_EQ(PlayerData::BonusLevelIndexGenerated(), level / 5);
            StepFrames(2);
            continue;
        }
        const auto& slots = RecipeOf(level).LevelConfig;
        ASSERT_EQ(chunks.size(), slots.size() + 2) << "level " << level << "\n" << Errors();
        EXPECT_EQ(chunks.front()->ChunkType, ChunkType::Start);
        EXPECT_EQ(chunks.back()->ChunkType, ChunkType::Finish);
        const auto unlocked = RewardManager::GetAllUnlockRewards();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const ChunkType kind = chunks[i + 1]->ChunkType;
            if (slots[i] == ChunkTypeConfig::Obsticle)
                EXPECT_TRUE(obstacles.contains(kind)) << "level " << level << " slot " << i;
            else
                EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), kind), unlocked.end())
                    << "level " << level << " slot " << i;
        }
        for (std::size_t i = 1; i < chunks.size(); ++i)
            EXPECT_LT(
                glm::distance(chunks[i]->GetTransform().position(), chunks[i - 1]->NextPoint().position()),
                1e-4f)
                << "level " << level << " chunk " << i;
        ASSERT_NE(way->GetWheel(), nullptr) << "level " << level;
        longest = std::max(longest, chunks.size());
        StepFrames(2);
    }
    EXPECT_GE(longest, 12u); // the recipes grow well past the tutorial
    EXPECT_EQ(Log::ErrorCount(), 0) << Errors();
}

TEST_F(LevelContentTest, WheelComesToRestOnTheStartChunk) {
    generator->GenerateLeve();
    Wheel* wheel = way->GetWheel();
    ASSERT_NE(wheel, nullptr);
    const engine::Vec3 spawn = wheel->GetTransform().position();
    StepSeconds(1.5);
    const engine::Vec3 rest = wheel->GetFollowCamera()->position();
    // Resting on the road's surface (y = 0) with its radius of 0.5, where it was placed.
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);
    EXPECT_NEAR(rest.x, spawn.x, 0.1f);
    EXPECT_EQ(Log::ErrorCount(), 0) << Errors();
}

TEST_F(LevelContentTest, NewlyUnlockedKindFollowsTheStartChunkAndJoinsLaterLevels) {
    PlayerData::SetCurrentLevel(7);
    RewardManager::UnlockReward(ChunkType::RubberChicken);
    generator->GenerateLeve();
    EXPECT_EQ(way->Chunks[1]->ChunkType, ChunkType::RubberChicken);
    generator->RestartLevel();
    EXPECT_EQ(way->Chunks[1]->ChunkType, ChunkType::RubberChicken);
    EXPECT_FALSE(RewardManager::IsNeedGenerateTypeChunk());
    EXPECT_EQ(Log::ErrorCount(), 0) << Errors();
}

TEST_F(LevelContentTest, WheelRollsAcrossEveryChunkSeamWithoutBumping) {
    // Level 1 has only ordinary chunks, so nothing but the road touches the wheel.
    PlayerData::SetCurrentLevel(1);
    generator->GenerateLeve();
    Wheel* wheel = way->GetWheel();
    ASSERT_NE(wheel, nullptr);
    StepSeconds(0.5); // settle on the road
    engine::Rigidbody2D* body = wheel->Body();
    const float finishX = way->FinishChunk->GetTransform().position().x;
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 60 * 12 && body->GetTransform().position().x < finishX; ++frame) {
        body->SetVelocity({14, body->velocity().y}); // the wheel's speed limit
        StepFrames(1);
        const float y = body->GetTransform().position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GE(body->GetTransform().position().x, finishX);
    // On the road the wheel's centre sits at its radius, 0.5; each seam's entry
    // ramp lifts it by a few hundredths and no seam kicks it higher.
    EXPECT_NEAR(lowest, 0.5f, 0.02f);
    EXPECT_LT(highest, 0.55f);
    EXPECT_EQ(Log::ErrorCount(), 0) << Errors();
}
