// The application frame: the start-up sequence, the tick fan-out and the
// pointer press state with its input lock.
#include "game/common/ApplicationObserver.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/app/StartupSequence.h"
#include "game/pool/PoolObjects.h"
#include "game/progress/PlayerData.h"
#include "game/widgets/buttons/ButtonStates.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using game::ApplicationObserver;

namespace {
class ApplicationObserverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _folders = std::make_unique<app_tests::IsolatedFolders>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The isolated folders go last, so the engine's tear-down still runs with them in place.
        _folders.reset();
    }
    // Adding the component is enough to get ticks and press events; only the start-up test
    // installs StartupSequence as well.
    static ApplicationObserver* MakeObserver() {
        return GameObject::Create("ApplicationObserver")->AddComponent<ApplicationObserver>();
    }
    // Records the press events of every frame as text.
    void Record() {
        _connections.push_back(
            engine::Connect(ApplicationObserver::MonoUpdate, [this](float) { _events.push_back("tick"); }));
        _connections.push_back(engine::Connect(ApplicationObserver::IsClickedChanged, [this] {
            // The event is raised before the new state is stored, so a listener reading IsPreset
            // still gets the old one and a press is recorded as changed from up. Clicked carries
            // the new state as its argument.
            _events.push_back(std::string("changed from ") +
                              (ApplicationObserver::IsPreset() ? "down" : "up"));
        }));
        _connections.push_back(engine::Connect(ApplicationObserver::Clicked, [this](bool down) {
            _events.push_back(std::string("clicked ") + (down ? "down" : "up"));
        }));
    }

    std::unique_ptr<app_tests::IsolatedFolders> _folders;
    std::vector<std::string> _events;
    // The recording lambdas capture this. As the last member, the connections are destroyed first,
    // while _events still exists.
    std::vector<engine::ScopedConnection> _connections;
};
} // namespace

TEST_F(ApplicationObserverTest, StartUpRunsTheSubsystemsInTheirOrderWhenCreated) {
    // A stored 3 lets the listener below tell a count that was really loaded from a default one.
    PlayerStorage::SetInt("CountDeadsLevelFailed", 3);
    // What the earlier steps left behind, seen at the moment the player data loads.
    bool analyticsLoaded = false;
    bool poolMade = false;
    int frameRate = 0;
    int tweens = 0;
    int sequences = 0;
    bool buttonsCached = false;
    std::size_t fixedTickListeners = 0;
    // The snapshot is taken inside the event, so it holds what was ready at that moment. If the
    // event did not come, the starting values would remain and the checks would fail.
    const auto currentLevelChanged = engine::Connect(game::PlayerData::CurrentLevelChanged, [&](int) {
        analyticsLoaded = game::AnalyticsEvents::CountDeadsLevelFailed() == 3;
        poolMade = GameObject::Find("PoolObjects") != nullptr;
        frameRate = Time::targetFrameRate();
        tweens = TweenManager::tweensCapacity();
        sequences = TweenManager::sequencesCapacity();
        buttonsCached = game::ButtonStates::IsInit;
        fixedTickListeners = ApplicationObserver::MonoFixedUpdate.Count();
    });

    // Installing comes first because creating the observer is what runs the sequence.
    game::StartupSequence::Install();
    ApplicationObserver* observer = MakeObserver();

    EXPECT_EQ(ApplicationObserver::Instance(), observer);
    EXPECT_TRUE(analyticsLoaded);
    EXPECT_TRUE(poolMade);
    EXPECT_EQ(frameRate, 60);
    EXPECT_EQ(tweens, 125);
    EXPECT_EQ(sequences, 40);
    EXPECT_TRUE(buttonsCached);
    EXPECT_EQ(fixedTickListeners, 1u); // the level progress tracker
    // Keys have to match exactly, the escaped bytes and the leading space included; a changed key
    // would no longer find the values saved under the old one.
    for (const char* key :
         {"levelIndex", "\xD0\xA1rystal", " BonusLevelIndexGenerated", "AnalyticsLevelIndex"})
        EXPECT_TRUE(PlayerStorage::HasKey(key)) << key;
}

TEST_F(ApplicationObserverTest, RaisesTheTicksWithTheFrameAndStepDurations) {
    MakeObserver();
    std::vector<float> frames;
    std::vector<float> steps;
    const auto monoUpdate =
        engine::Connect(ApplicationObserver::MonoUpdate, [&](float dt) { frames.push_back(dt); });
    const auto monoFixedUpdate =
        engine::Connect(ApplicationObserver::MonoFixedUpdate, [&](float dt) { steps.push_back(dt); });
    // 0.05 seconds hold two fixed steps of 0.02; the remaining 0.01 is too short for a third.
    World::Step(0.05);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FLOAT_EQ(frames[0], 0.05f);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_FLOAT_EQ(steps[0], 0.02f);
    EXPECT_FLOAT_EQ(steps[1], 0.02f);
}

TEST_F(ApplicationObserverTest, HoldingThePointerFlipsTheStateOnceAndReportsItEveryFrame) {
    MakeObserver();
    Record();
    Input::SetMouseButton(0, true);
    StepFrames(3);
    Input::SetMouseButton(0, false);
    StepFrames(1);
    // In each of the four frames the tick comes first and clicked last, with the current state.
    // The change is reported between them, once for the press and once for the release.
    EXPECT_EQ(_events,
              (std::vector<std::string>{"tick", "changed from up", "clicked down", "tick", "clicked down",
                                        "tick", "clicked down", "tick", "changed from down", "clicked up"}));
}

TEST_F(ApplicationObserverTest, LockedInputKeepsTickingButFreezesThePressState) {
    MakeObserver();
    Record();
    ApplicationObserver::LockInput = true;
    Input::SetMouseButton(0, true);
    StepFrames(2);
    // The lock holds back clicked as well as the change: the button is down for two frames and
    // just the ticks are recorded.
    EXPECT_FALSE(ApplicationObserver::IsPreset());
    EXPECT_EQ(_events, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(ApplicationObserverTest, AReleaseDuringTheLockShowsOnTheFirstUnlockedFrame) {
    MakeObserver();
    Input::SetMouseButton(0, true);
    StepFrames(1);
    ASSERT_TRUE(ApplicationObserver::IsPreset());
    ApplicationObserver::LockInput = true;
    Input::SetMouseButton(0, false);
    StepFrames(2);
    EXPECT_TRUE(ApplicationObserver::IsPreset());
    // Recording starts after the locked frames, so the list shows the first unlocked one alone.
    // The stored state is still down there, which is why the release counts as a change.
    Record();
    ApplicationObserver::LockInput = false;
    StepFrames(1);
    EXPECT_FALSE(ApplicationObserver::IsPreset());
    EXPECT_EQ(_events, (std::vector<std::string>{"tick", "changed from down", "clicked up"}));
}

TEST_F(ApplicationObserverTest, WritingTheSamePressStateRaisesNothing) {
    // No observer is made: the static setter raises the event itself. The state begins as up, so
    // writing false first changes nothing.
    int changes = 0;
    const auto isClickedChanged = engine::Connect(ApplicationObserver::IsClickedChanged, [&] { ++changes; });
    ApplicationObserver::SetIsPreset(false);
    EXPECT_EQ(changes, 0);
    ApplicationObserver::SetIsPreset(true);
    ApplicationObserver::SetIsPreset(true);
    EXPECT_EQ(changes, 1);
}

TEST_F(ApplicationObserverTest, ChangeVisibleUITogglesTheMainCanvas) {
    ApplicationObserver* observer = MakeObserver();
    Canvas* canvas = GameObject::Create("MainCanvas")->AddComponent<Canvas>();
    // The static toggle reaches the canvas through the observer, so it is assigned before the
    // first call.
    observer->_mainCanves = canvas;
    ApplicationObserver::ChangeVisibleUI();
    EXPECT_FALSE(canvas->enabled());
    ApplicationObserver::ChangeVisibleUI();
    EXPECT_TRUE(canvas->enabled());
}
