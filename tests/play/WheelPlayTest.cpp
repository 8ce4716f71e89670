// Headless play-throughs of whole levels: real touches through the swipe
// recogniser, real Box2D, the game's real templates and start-up sequence.
// A bot swipes the wheel along; the level flow is the real one.
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"
#include "game/app/GameController.h"
#include "game/boot/GameBoot.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/BaseChunk.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/objects/crush/Crush.h"
#include "game/progress/PlayerData.h"
#include "game/wheel/SwipeManager.h"
#include "game/wheel/Wheel.h"
#include "tests/play/PlayBot.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace game;
using play_tests::PlayBot;

namespace {

using testing_support::TempFolder;

class WheelPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::DataFolder::SetPath(_data.String());
        GameBoot::RegisterComponents();
        // The phone the swipes below are written for.
        engine::Screen::SetSize(1080, 1920);
        _connections.push_back(engine::Connect(GameController::OnGameFinished, [this] { ++finished; }));
        _connections.push_back(engine::Connect(GameController::GameStopped, [this] { ++stopped; }));
    }

    // The game's scene objects that a level needs, with the level generator
    // set to lay exactly `kinds` between the start and the finish.
    void StartGame(std::vector<ChunkType> kinds) { StartGame(std::move(kinds), true); }

    // The game as it starts for a player at `level`, playing that level's recipe.
    void StartLevel(int level) {
        engine::PlayerStorage::SetInt(PlayerData::LEVEL_KEY, level);
        StartGame({}, false);
    }

    void StartGame(std::vector<ChunkType> kinds, bool debugLevel) {
        engine::GameObject::Create("ApplicationObserver")->AddComponent<ApplicationObserver>();
        engine::GameObject::Create("Input")->AddComponent<SwipeManager>();
        engine::GameObject* level = engine::Templates::Instantiate("templates/level/Level");
        ASSERT_NE(level, nullptr);
        generator = level->GetComponent<LevelGenerator>();
        ASSERT_NE(generator, nullptr);
        generator->_isDebug = debugLevel;
        generator->_debug = std::move(kinds);
        engine::GameObject* controllerObject = engine::GameObject::Create("GameController");
        controllerObject->SetActive(false);
        controllerObject->AddComponent<GameController>()->_LevelGenerator = generator;
        controllerObject->SetActive(true);
        StepSeconds(0.1); // the controller builds the first level shortly after it starts
        ASSERT_FALSE(generator->wayBuilders.empty());
        way = generator->wayBuilders.front();
        wheel = way->GetWheel();
        ASSERT_NE(wheel, nullptr);
        GameController::StartGameplay(); // the game page's tap
    }

    // Every crushable of the laid run.
    std::vector<Crush*> Crushables() const {
        std::vector<Crush*> all;
        for (BaseChunk* chunk : way->Chunks)
            chunk->GetGameObject().GetComponentsInChildren(all);
        return all;
    }

    // Plays frames with the bot until the level ends or time runs out.
    void Play(PlayBot& bot, float seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames && GameController::IsGameStarted(); ++i) {
            bot.Act();
            StepFrames(1);
        }
        StepFrames(2);
    }

    TempFolder _data;
    LevelGenerator* generator = nullptr;
    WayBuilder* way = nullptr;
    Wheel* wheel = nullptr;
    int finished = 0;
    int stopped = 0;
    std::vector<engine::ScopedConnection> _connections;
};

} // namespace

TEST_F(WheelPlayTest, BotCrushesEveryKindAndReachesTheFinish) {
    StartGame({ChunkType::Toothpaste, ChunkType::Coke, ChunkType::RubikCube, ChunkType::ChristmasTreeToy,
               ChunkType::Watermelon, ChunkType::Apple, ChunkType::RubberChicken, ChunkType::Cup,
               ChunkType::Washcloth, ChunkType::Soap});
    const std::vector<Crush*> crushables = Crushables();
    ASSERT_GE(crushables.size(), 10u);
    PlayBot bot(*wheel);
    Play(bot, 40);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(wheel->IsDead());
    int crushed = 0;
    for (Crush* c : crushables)
        crushed += c->IsCrushed() ? 1 : 0;
    EXPECT_EQ(crushed, static_cast<int>(crushables.size()));
}

TEST_F(WheelPlayTest, BotWaitsForGreenAndJumpsTheSpikes) {
    StartGame({ChunkType::Coke, ChunkType::TrafficLights, ChunkType::TramlinWithSpikes,
               ChunkType::TrafficLights, ChunkType::TramlinWithSpikes, ChunkType::Apple});
    PlayBot bot(*wheel);
    Play(bot, 60);
    EXPECT_FALSE(wheel->IsDead());
    EXPECT_EQ(finished, 1);
}

TEST_F(WheelPlayTest, SwipingIntoARedLightKillsOnce) {
    StartGame({ChunkType::TrafficLights, ChunkType::Soap});
    PlayBot bot(*wheel);
    bot.SetReckless(true);
    // Keep pushing until the wheel meets the raised plate of the red light.
    for (int i = 0; i < 60 * 20 && !wheel->IsDead(); ++i) {
        bot.Act();
        StepFrames(1);
    }
    ASSERT_TRUE(wheel->IsDead());
    const int stopsAtDeath = stopped;
    StepSeconds(1);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(GameController::IsGameStarted());
    // Loose stops play at once and again at the end of its frame, once.
    EXPECT_EQ(stopsAtDeath, 2);
    EXPECT_EQ(stopped, 2);
}

// The feel of the controls on a phone at 60 frames per second: a steady
// swipe across a 1080-pixel-wide screen in half a second (36 pixels a frame)
// gets the wheel rolling fast within well under a second, and a swipe back
// the same way brings it to a stop within a few units.
TEST_F(WheelPlayTest, SteadySwipeGetsUpToSpeedAndASwipeBackStopsIt) {
    StartGame({ChunkType::Washcloth, ChunkType::Washcloth, ChunkType::Washcloth});
    engine::Rigidbody2D* body = wheel->Body();
    const auto swipe = [](float from, float to, int frames) {
        engine::ScriptedInput::Press({from, 900});
        StepFrames(1);
        for (int i = 1; i <= frames; ++i) {
            engine::ScriptedInput::MoveTo(
                {from + (to - from) * static_cast<float>(i) / static_cast<float>(frames), 900});
            StepFrames(1);
        }
        engine::ScriptedInput::Release();
        StepFrames(1);
    };
    const float start = engine::Time::time();
    float reached = -1;
    while (engine::Time::time() - start < 1.0f && reached < 0) {
        swipe(60, 1020, 27);
        if (body->velocity().x >= 8.0f)
            reached = engine::Time::time() - start;
    }
    std::printf("a steady swipe reached %.1f units/s after %.2f s\n", body->velocity().x, reached);
    ASSERT_GE(reached, 0.0f);
    EXPECT_LT(reached, 0.6f);
    // The same swipe backwards, the finger lifted once the wheel stands.
    const float brakeFrom = body->position().x;
    const float speed = body->velocity().x;
    const float brakeStart = engine::Time::time();
    engine::Vec2 finger(1020, 900);
    engine::ScriptedInput::Press(finger);
    StepFrames(1);
    while (body->velocity().x > 0.3f && finger.x > 60) {
        finger.x -= 36;
        engine::ScriptedInput::MoveTo(finger);
        StepFrames(1);
    }
    engine::ScriptedInput::Release();
    std::printf("a swipe back stopped the wheel from %.1f units/s in %.2f s within %.2f units\n", speed,
                engine::Time::time() - brakeStart, body->position().x - brakeFrom);
    EXPECT_LT(std::abs(body->velocity().x), 1.0f);
    EXPECT_LT(body->position().x - brakeFrom, 4.0f);
}

// Every recipe the game plays, tutorial and default (the default ones cycle
// by level number), can be finished by the bot without dying.
class WheelRecipeTest : public WheelPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(WheelRecipeTest, BotFinishesTheRecipeOfTheLevel) {
    StartLevel(GetParam());
    PlayBot bot(*wheel);
    Play(bot, 120);
    EXPECT_FALSE(wheel->IsDead()) << "died at x = " << wheel->Body()->position().x;
    EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(TutorialAndDefaultRecipes, WheelRecipeTest,
                         ::testing::Values(1, 2, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23));
