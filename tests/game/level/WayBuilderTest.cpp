// Laying levels through the pool: chunk placement, the wheel, the
// announcements, tear-down and restart in place, on small test templates.
#include "game/level/WayBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/level/BaseChunk.h"
#include "game/level/LevelGenerator.h"
#include "game/pool/PoolObjects.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "game/wheel/Wheel.h"
#include "tests/game/level/ChunkProbe.h"
#include "tests/game/level/LevelTestAssets.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <memory>

using namespace game;
using engine::Log;
using engine::Vec3;
using nlohmann::json;

namespace {

// The ids stored in the templates, by which GenerateChunk is told what to lay. They must be
// distinct, and the tests use 999 as an id that no template has.
constexpr int START = 1, FINISH = 2, COKE = 10, APPLE = 11, CUP = 12, LIGHTS = 20, NO_SPAWN_START = 3;

// Each test runs against the real pool, filled from small templates whose exits lie at known
// distances, so positions can be worked out by hand. The handlers record each announcement for the
// tests to count.
class WayBuilderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The component types must be known and the template files written before the pool's Init
        // below, which loads them.
        level_test::RegisterComponents();
        assets = std::make_unique<level_test::TestAssets>();
        // Exits: start 4, coke 5, apple 3, traffic lights 6, finish 3; the cup chunk has no exit marker.
        WriteChunks({{"Start", level_test::StartTemplate(START, 4)},
                     {"Finish", level_test::ChunkTemplate("SimpleChunk", "Finish", FINISH, 3)},
                     {"Coke", level_test::ChunkTemplate("SimpleChunk", "Coke", COKE, 5)},
                     {"Apple", level_test::ChunkTemplate("SimpleChunk", "Apple", APPLE, 3)},
                     {"Cup", level_test::ChunkTemplate("SimpleChunk", "Cup", CUP, -1)},
                     {"Lights", level_test::ChunkTemplate("SimpleChunk", "TrafficLights", LIGHTS, 6)}});
        PoolObjects::Instance()->Init();

        RewardsConfig rewards;
        // Coke is the only unlocked kind, so every Base slot of a recipe turns into Coke.
        rewards._allRewards.push_back(RewardConfig{ChunkType::Coke, "", "", "", "", true, {}, ""});
        RewardsConfig::SetInstance(std::move(rewards));
        RewardManager::Init();

        engine::GameObject* level = engine::GameObject::Create("Level");
        builder = level->AddComponent<WayBuilder>();
        generator = level->AddComponent<LevelGenerator>();
        // The generator hands its levels to the builders in this list; with one builder, its
        // `_Chunks` has one entry.
        generator->wayBuilders = {builder};
        generator->_obsticles = {ChunkType::TrafficLights};
        // The signals belong to the class and not to one builder, so they outlive this fixture,
        // while the handlers hold a pointer to it. That is why TearDown disconnects them.
        cameraFollow = engine::Connect(WayBuilder::CameraFollow,
                                       [this](engine::Transform& t) { followed.push_back(&t); });
        levelSpawned = engine::Connect(WayBuilder::LevelSpawned,
                                       [this](const StartFinishChunks& s) { spawned.push_back(s); });
    }

    // The handlers go first, so nothing raised during the base class's tear-down is recorded. The
    // asset folder goes last, after everything that may still read from it.
    void TearDown() override {
        cameraFollow.Disconnect();
        levelSpawned.Disconnect();
        EngineTest::TearDown();
        assets.reset();
    }

    // The same list of paths goes to the pool and to the level configuration, so each chunk the
    // builder can look up is also pooled. The wheel is pooled separately because it is not a
    // chunk.
    void WriteChunks(const std::vector<std::pair<std::string, json>>& chunks) {
        json paths = json::array();
        for (const auto& [name, chunk] : chunks) {
            assets->Write("templates/test/" + name, chunk);
            paths.push_back("templates/test/" + name);
        }
        assets->Write("templates/test/Wheel", level_test::WheelTemplate());
        assets->Write("DataSheets/PoolObjectsStorage",
                      {{"ObjectsInPool", {"templates/test/Wheel"}}, {"NormObjectsInPool", paths}});
        assets->Write("DataSheets/Configs/LevelConfigManager", {{"ChunkConfigs", paths}});
    }

    static std::vector<ChunkType> Kinds(const std::vector<BaseChunk*>& chunks) {
        std::vector<ChunkType> kinds;
        for (const BaseChunk* c : chunks)
            kinds.push_back(c->ChunkType);
        return kinds;
    }

    // Tests also ask for the probe of a chunk parked in the pool, which is inactive, so the search
    // has to include inactive objects.
    static level_test::ChunkProbe* Probe(BaseChunk* chunk) {
        return chunk->GetComponentInChildren<level_test::ChunkProbe>(true);
    }

    std::unique_ptr<level_test::TestAssets> assets;
    WayBuilder* builder = nullptr;
    LevelGenerator* generator = nullptr;
    std::vector<engine::Transform*> followed;
    std::vector<StartFinishChunks> spawned;
    engine::ScopedConnection cameraFollow;
    engine::ScopedConnection levelSpawned;
};

} // namespace

TEST_F(WayBuilderTest, RecipeWithAnObstacleLaysFiveChunksEachAtItsPredecessorsExit) {
    generator->_default = {{{ChunkTypeConfig::Base, ChunkTypeConfig::Obsticle, ChunkTypeConfig::Base}}};
    generator->GenerateLeve();
    ASSERT_EQ(generator->_Chunks.size(), 1u);
    const auto& chunks = builder->Chunks;
    // The generator keeps its own copy of what each builder laid, and the two must agree.
    EXPECT_EQ(generator->_Chunks[0], chunks);
    EXPECT_EQ(Kinds(chunks),
              (std::vector<ChunkType>{ChunkType::Start, ChunkType::Coke, ChunkType::TrafficLights,
                                      ChunkType::Coke, ChunkType::Finish}));
    EXPECT_EQ(chunks[0]->GetTransform().localPosition(), Vec3(0, 0, 0));
    for (std::size_t i = 1; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i]->GetTransform().position(), chunks[i - 1]->NextPoint().position()) << i;
        EXPECT_EQ(&chunks[i]->GetTransform().parent()->GetGameObject(), &builder->GetGameObject());
    }
    // The finish stands at the sum of the exits before it: start 4, coke 5, lights 6 and coke 5,
    // which is 20.
    EXPECT_EQ(chunks.back()->GetTransform().position(), Vec3(4 + 5 + 6 + 5, 0, 0));
    EXPECT_TRUE(generator->isBuild);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(WayBuilderTest, WheelStandsOnTheSpawnPointAndTheLevelIsAnnouncedOnce) {
    // GenerateChunk takes only the middle chunks and adds start and finish itself, so an empty
    // list lays two chunks, the finish at the start's exit, 4.
    builder->GenerateChunk({});
    ASSERT_EQ(builder->Chunks.size(), 2u);
    EXPECT_EQ(builder->FinishChunk->GetTransform().position(), Vec3(4, 0, 0));
    Wheel* wheel = builder->GetWheel();
    ASSERT_NE(wheel, nullptr);
    engine::Transform* spawn = builder->StartChunk->GetGameObject().transform().Find("Spawn");
    EXPECT_EQ(wheel->GetTransform().parent(), spawn);
    EXPECT_EQ(wheel->GetTransform().localPosition(), Vec3(0, 0, 0));
    // The wheel is turned a quarter about the vertical axis. A dot product of 1 means the two
    // rotations coincide.
    EXPECT_NEAR(glm::dot(wheel->GetTransform().rotation(), engine::math::Euler(0, 90, 0)), 1.0f, 1e-5f);
    EXPECT_TRUE(wheel->GetGameObject().activeInHierarchy());
    ASSERT_EQ(followed.size(), 1u);
    EXPECT_EQ(followed[0], wheel->GetFollowCamera());
    ASSERT_EQ(spawned.size(), 1u);
    // The announcement carries the spawn point as its start, not the start chunk's own transform.
    EXPECT_EQ(spawned[0].Start, spawn);
    EXPECT_EQ(spawned[0].Finish, &builder->FinishChunk->GetTransform());
    EXPECT_EQ(spawned[0].Wheel, wheel);
}

TEST_F(WayBuilderTest, RestartRaisesCameraFollowOnceAndNeverLevelSpawned) {
    builder->GenerateChunk({COKE, APPLE});
    Wheel* wheel = builder->GetWheel();
    const std::vector<BaseChunk*> chunks = builder->Chunks;
    wheel->GetTransform().SetPosition(Vec3(7, 3, 0)); // rolled away
    // Laying the level has already raised both signals, so the records are emptied to count only
    // what the restart raises.
    followed.clear();
    spawned.clear();

    builder->RestartLevel();
    EXPECT_EQ(builder->GetWheel(), wheel);
    EXPECT_EQ(builder->Chunks, chunks);
    // The start chunk lies at the origin and its spawn child at (1, 0.5, 0), so that is where the
    // wheel must return, wherever it had rolled.
    EXPECT_EQ(wheel->GetTransform().position(), Vec3(1, 0.5f, 0));
    ASSERT_EQ(followed.size(), 1u);
    EXPECT_EQ(followed[0], wheel->GetFollowCamera());
    EXPECT_TRUE(spawned.empty());
    // A restart resets every laid chunk in place, start and finish included, without a trip
    // through the pool.
    for (BaseChunk* chunk : chunks)
        EXPECT_EQ(Probe(chunk)->resets, 1) << ChunkTypeName(chunk->ChunkType);
}

TEST_F(WayBuilderTest, PoolRerandomisesAndResetsMiddleChunksButNotTheStart) {
    builder->GenerateChunk({COKE});
    BaseChunk* start = builder->StartChunk;
    BaseChunk* coke = builder->Chunks[1];
    // Made and handed out: told twice by the pool on the way in.
    EXPECT_EQ(Probe(coke)->randomViews, 2);
    EXPECT_EQ(Probe(start)->randomViews, 0);

    // Release parks the chunks and forgets the wheel. Going back resets the middle chunk once but
    // leaves the start chunk alone, unlike a restart, which resets both.
    builder->Release();
    EXPECT_TRUE(builder->Chunks.empty());
    EXPECT_EQ(builder->GetWheel(), nullptr);
    EXPECT_FALSE(coke->GetGameObject().activeSelf());
    EXPECT_EQ(Probe(coke)->resets, 1);
    EXPECT_EQ(Probe(start)->resets, 0);

    builder->GenerateChunk({COKE});
    EXPECT_EQ(builder->Chunks[1], coke); // the parked chunk comes back
    // Going back and coming out again adds just one new look, from 2 to 3.
    EXPECT_EQ(Probe(coke)->randomViews, 3);
    EXPECT_EQ(builder->StartChunk, start);
}

TEST_F(WayBuilderTest, ChunkWithoutExitMarkerGetsOneAndTheNextChunkIsPlacedThere) {
    // The cup comes before another chunk because the missing exit only matters when something has
    // to be placed after it.
    builder->GenerateChunk({CUP, APPLE});
    BaseChunk* cup = builder->Chunks[1];
    engine::Transform* marker = cup->GetGameObject().transform().Find("#NextPosition");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(&cup->NextPoint(), marker);
    // The marker's own position is not fixed by this test, only that the next chunk uses it.
    EXPECT_EQ(builder->Chunks[2]->GetTransform().position(), marker->position());
}

TEST_F(WayBuilderTest, GeneratingAgainReturnsTheOldLevelFirst) {
    generator->_default = {{{ChunkTypeConfig::Obsticle}}};
    generator->GenerateLeve();
    BaseChunk* lights = builder->Chunks[1];
    generator->GenerateLeve();
    // Three chunks and not six: the old run went back to the pool before the new one was laid. The
    // same lights object returns with one reset, and unlike a restart, each generation announces
    // the level again.
    EXPECT_EQ(builder->Chunks.size(), 3u);
    EXPECT_EQ(builder->Chunks[1], lights);
    EXPECT_EQ(spawned.size(), 2u);
    EXPECT_EQ(followed.size(), 2u);
    EXPECT_EQ(Probe(lights)->resets, 1);
}

TEST_F(WayBuilderTest, KindWithoutTemplateLeavesTheCurrentLevelStanding) {
    generator->_default = {{{ChunkTypeConfig::Obsticle}}};
    generator->GenerateLeve();
    const std::vector<BaseChunk*> before = builder->Chunks;
    // No template of kind Soap was written. Kinds are turned into templates before the old level
    // is given back, so a failure there returns false with the old chunks and wheel still in
    // place.
    std::vector<Dots> broken{Dots::Get({0, 0}, ChunkType::Start), Dots::Get({0, 0}, ChunkType::Soap),
                             Dots::Get({0, 0}, ChunkType::Finish)};
    EXPECT_FALSE(generator->GenerateLevel(broken, 1));
    EXPECT_EQ(builder->Chunks, before);
    EXPECT_NE(builder->GetWheel(), nullptr);
    EXPECT_TRUE(Log::Contains(engine::LogLevel::Error, "Chunk template not found with type = Soap"));
}

TEST_F(WayBuilderTest, UnknownTemplateIdStopsTheRunAndRestartIsRefusedSafely) {
    // Ids passed directly are looked up while laying, so the run stops at 999 with start and coke
    // already down, but no finish, wheel or announcement.
    builder->GenerateChunk({COKE, 999});
    EXPECT_EQ(builder->Chunks.size(), 2u);
    EXPECT_EQ(builder->GetWheel(), nullptr);
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(Log::Contains(engine::LogLevel::Error, "Prefab not found with id = 999"));
    // With no wheel placed the level does not count as laid, so a restart only logs an error.
    // Release must still clear the partial run.
    builder->RestartLevel();
    EXPECT_TRUE(Log::Contains(engine::LogLevel::Error, "There is no laid level to restart"));
    builder->Release();
    EXPECT_TRUE(builder->Chunks.empty());
}

TEST_F(WayBuilderTest, StartChunkWithoutSpawnPointLaysTheRunButPlacesNoWheel) {
    // A start template with a plain chunk component: nothing tells where the wheel goes.
    json start = level_test::ChunkTemplate("SimpleChunk", "Start", NO_SPAWN_START, 4);
    // The reset undoes SetUp's registrations, asset root and pool, so all three are set up again
    // in the same order. The fixture's builder and generator must not be used after this, hence
    // the new `way`.
    engine::Reset::All();
    level_test::RegisterComponents();
    // The new folder becomes the asset root before the old object is destroyed, and destroying the
    // old one only removes its own folder.
    assets = std::make_unique<level_test::TestAssets>();
    WriteChunks(
        {{"Start", start}, {"Finish", level_test::ChunkTemplate("SimpleChunk", "Finish", FINISH, 3)}});
    PoolObjects::Instance()->Init();
    auto* way = engine::GameObject::Create("Way")->AddComponent<WayBuilder>();
    way->GenerateChunk({});
    EXPECT_EQ(way->Chunks.size(), 2u);
    EXPECT_EQ(way->GetWheel(), nullptr);
    EXPECT_TRUE(
        Log::Contains(engine::LogLevel::Error, "Start chunk 3 has no spawn point: the wheel is not placed"));
}

TEST_F(WayBuilderTest, EmptyRecipeWithTheNewKindFlagLaysOnlyStartAndFinish) {
    generator->_default = {{}};
    // The flag is raised without a new unlock, so the generator puts the forced kind in its second
    // and last entry. The builder supplies start and finish itself, so that kind is not laid and
    // the run still ends in a finish chunk.
    RewardManager::SetIsNeedGenerateTypeChunk(true);
    generator->GenerateLeve();
    EXPECT_EQ(Kinds(builder->Chunks), (std::vector<ChunkType>{ChunkType::Start, ChunkType::Finish}));
    EXPECT_FALSE(RewardManager::IsNeedGenerateTypeChunk());
    EXPECT_EQ(Log::ErrorCount(), 0);
}
