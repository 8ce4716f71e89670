#include "engine/app/Application.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <SDL.h>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace engine;

namespace {
// Runs a callback from Update on a chosen frame.
class OnFrame : public Component {
public:
    std::int64_t frame = 0;
    std::function<void()> action;
    void Update() override {
        // Frames count from 1 here: a trigger set to 3 that quits gives framesRun() of 3.
        if (Time::frameCount() == frame && action)
            action();
    }
};

class ApplicationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Pushing events needs SDL's event subsystem. A failure here is fatal, so the test body is
        // skipped.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_Quit();
        EngineTest::TearDown();
    }
    static Options Headless(std::int64_t frames) {
        Options o;
        o.headless = true;
        o.frames = frames;
        return o;
    }
    // SDL_Event is a union, so the window field has meaning just for SDL_WINDOWEVENT; other types
    // pass the default 0.
    static void Push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
};
} // namespace

TEST_F(ApplicationTest, HeadlessRunStepsAFixedClockForTheAskedFrames) {
    int quitting = 0;
    // The handler writes to quitting by reference. Declared after it, the connection is destroyed
    // before the counter.
    ScopedConnection c = Connect(Application::Quitting(), [&] { ++quitting; });
    EXPECT_EQ(Application::Run(Headless(30)), 0);
    EXPECT_EQ(Application::framesRun(), 30);
    EXPECT_EQ(Time::frameCount(), 30);
    // Thirty frames of 1/60 s make 0.5 s. The realtime clock below follows the same fixed steps,
    // not the wall clock.
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5, 1e-9);
    EXPECT_EQ(quitting, 1);
}

TEST_F(ApplicationTest, QuitEndsTheLoopAfterTheCurrentFrameWithItsCode) {
    auto* trigger = GameObject::Create("trigger")->AddComponent<OnFrame>();
    trigger->frame = 3;
    trigger->action = [] { Application::Quit(7); };
    EXPECT_EQ(Application::Run(Headless(100)), 7);
    EXPECT_EQ(Application::framesRun(), 3);
}

TEST_F(ApplicationTest, SdlEventsAreRaisedAndSdlQuitStopsTheLoop) {
    std::vector<Uint32> seen;
    ScopedConnection c =
        Connect(Application::SdlEvent(), [&](const SDL_Event& e) { seen.push_back(e.type); });
    auto* trigger = GameObject::Create("trigger")->AddComponent<OnFrame>();
    trigger->frame = 2;
    trigger->action = [] {
        // Both events are queued during frame 2 and must be handled before a third frame starts.
        // SDL_QUIT reaches the listeners too, after the user event, and ends the run with code 0.
        Push(SDL_USEREVENT);
        Push(SDL_QUIT);
    };
    EXPECT_EQ(Application::Run(Headless(100)), 0);
    EXPECT_EQ(Application::framesRun(), 2);
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_USEREVENT, SDL_QUIT}));
}

// While the window is away no frames run, and the time away never reaches
// the game. A browser tab put in the background reports its window hidden,
// and not always a lost focus: that pauses the game the same way.
class ApplicationAwayTest : public ApplicationTest,
                            public testing::WithParamInterface<std::pair<Uint8, Uint8>> {};

INSTANTIATE_TEST_SUITE_P(
    FocusAndVisibility, ApplicationAwayTest,
    testing::Values(std::pair<Uint8, Uint8>{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                    std::pair<Uint8, Uint8>{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}));

TEST_P(ApplicationAwayTest, BeingAwayPausesGameTime) {
    const auto [away, back] = GetParam();
    std::vector<bool> changes;
    ScopedConnection c = Connect(Application::FocusChanged(), [&](bool f) { changes.push_back(f); });
    std::thread giveBack;
    auto* trigger = GameObject::Create("trigger")->AddComponent<OnFrame>();
    trigger->frame = 2;
    trigger->action = [&, away = away, back = back] {
        Push(SDL_WINDOWEVENT, away);
        giveBack = std::thread([back] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            Push(SDL_WINDOWEVENT, back);
        });
    };
    Time::SetTargetFrameRate(60);
    Options windowed;
    windowed.frames = 4;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Application::Run(windowed), 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    giveBack.join();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_GE(wall, 0.5);
    // At least most of the half second away is missing from the game's clock.
    EXPECT_LT(Time::realtimeSinceStartup(), wall - 0.3);
    EXPECT_TRUE(Application::isFocused());
}

TEST_F(ApplicationTest, WindowedRunPacesToTheTargetFrameRate) {
    Time::SetTargetFrameRate(50);
    Options windowed;
    windowed.frames = 10;
    const auto start = std::chrono::steady_clock::now();
    Application::Run(windowed);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Ten frames at 50 per second cannot finish in less than 0.2 s, and the
    // game's clock saw at least the nine periods between the first and last frame.
    EXPECT_GE(wall, 0.2 - 1e-3);
    EXPECT_GE(Time::realtimeSinceStartup(), 0.18 - 1e-3);
    // The wall time spans all of Run, start-up included, so the game's clock may not exceed it.
    EXPECT_LE(Time::realtimeSinceStartup(), wall);
}
