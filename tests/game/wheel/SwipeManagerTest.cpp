/*
 * Plays scripted touches to the swipe recogniser one frame at a time and checks the events it
 * raises on the game tick. Listeners gather a frame's events in `current`, which Frame clears
 * beforehand and returns as a copy. The frame in which a touch begins publishes no action; later
 * frames publish the movement since the previous frame together with values kept for the whole
 * gesture. That is why most gestures here start with a press frame whose result is ignored.
 */
#include "game/wheel/SwipeManager.h"

#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "tests/game/wheel/TickRelay.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <vector>

using namespace game;
using engine::ScriptedInput;
using engine::Vec2;

namespace {

// One frame of what the recogniser published.
struct FrameEvents {
    // Keeps each raise rather than the last value, so a second raise within one frame makes a
    // comparison fail.
    std::vector<bool> isTouch;
    int countZero = 0;
    std::vector<SwipeAction> info;
};

class SwipeManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("Input");
        o->AddComponent<wheel_tests::TickRelay>();
        manager = o->AddComponent<SwipeManager>();
        _connections.push_back(engine::Connect(
            SwipeManager::IsTouch, [this](bool touching) { current.isTouch.push_back(touching); }));
        _connections.push_back(
            engine::Connect(SwipeManager::TouchCountZero, [this] { ++current.countZero; }));
        _connections.push_back(
            engine::Connect(SwipeManager::TouchInfo, [this](SwipeAction a) { current.info.push_back(a); }));
    }

    // Runs one frame with `actions` applied before its input sample.
    FrameEvents Frame(std::function<void()> actions = nullptr) {
        // Must be cleared before the step, or the result would mix in events of earlier frames.
        current = FrameEvents{};
        ScriptedInput::QueueFrame(std::move(actions));
        StepFrames(1);
        return current;
    }

    SwipeManager* manager = nullptr;
    FrameEvents current;
    // Declared after `current`, so the listeners that write to it are disconnected first on
    // destruction.
    std::vector<engine::ScopedConnection> _connections;
};

} // namespace

TEST_F(SwipeManagerTest, BeganFrameRaisesIsTouchButNoTouchInfo) {
    const FrameEvents began = Frame([] { ScriptedInput::Press({100, 200}); });
    EXPECT_EQ(began.isTouch, std::vector<bool>{true});
    EXPECT_TRUE(began.info.empty());
    EXPECT_EQ(began.countZero, 0);
}

TEST_F(SwipeManagerTest, RestingFingerReportsUpWithZeroDistance) {
    Frame([] { ScriptedInput::Press({100, 200}); });
    const FrameEvents resting = Frame();
    ASSERT_EQ(resting.info.size(), 1u);
    // No movement is the zero vector, which counts as Up and not None, so the direction alone does
    // not tell a resting finger from an upward swipe.
    EXPECT_EQ(resting.info[0].Direction, SwipeDirection::Up);
    EXPECT_FLOAT_EQ(resting.info[0].Distance, 0);
    EXPECT_EQ(resting.info[0].StartPosition, Vec2(100, 200));
}

TEST_F(SwipeManagerTest, MovementIsMeasuredPerFrame) {
    Frame([] { ScriptedInput::Press({100, 200}); });
    Frame([] { ScriptedInput::MoveTo({130, 200}); });
    const FrameEvents second = Frame([] { ScriptedInput::MoveTo({140, 200}); });
    ASSERT_EQ(second.info.size(), 1u);
    const SwipeAction& a = second.info[0];
    EXPECT_EQ(a.Direction, SwipeDirection::Right);
    // Movement is taken from the previous frame: 140 - 130 = 10, not the 40 since the press.
    // LongestDistance keeps the largest single-frame move, here the earlier 30, and Duration
    // counts the two frames after the press.
    EXPECT_EQ(a.RawDirection, Vec2(10, 0));
    EXPECT_FLOAT_EQ(a.Distance, 10);
    EXPECT_FLOAT_EQ(a.LongestDistance, 30);
    EXPECT_EQ(a.EndPosition, Vec2(140, 200));
    EXPECT_EQ(a.LastTouchPosition, Vec2(140, 200));
    EXPECT_NEAR(a.Duration, 2.0f / 60.0f, 1e-4f);
}

TEST_F(SwipeManagerTest, LongPressSwallowsOneFrameThenResumes) {
    Frame([] { ScriptedInput::Press({100, 200}); });
    // Small movements all along: the largest stays far below 100 pixels.
    int swallowed = 0;
    bool afterSwallow = false;
    float lastDuration = 0;
    // x alternates between 103 and 100, so each frame moves 3 pixels. The 45 frames last 0.75 s,
    // enough to cross the half-second mark and see publishing resume.
    for (int i = 1; i <= 45; ++i) {
        const float x = 100.0f + static_cast<float>(i % 2) * 3.0f;
        const FrameEvents f = Frame([x] { ScriptedInput::MoveTo({x, 200}); });
        if (f.info.empty()) {
            ++swallowed;
            afterSwallow = true;
            // The first frame past half a second.
            EXPECT_LE(lastDuration, 0.5f);
            // The manager's own action is updated even in the frame that publishes nothing, so it
            // is read directly. With the last published duration it brackets the threshold: at
            // most 0.5 before, above 0.5 now.
            EXPECT_GT(manager->CurrentAction().Duration, 0.5f);
            EXPECT_TRUE(manager->CurrentAction().LongPress);
            EXPECT_EQ(manager->CurrentAction().Direction, SwipeDirection::None);
        } else {
            // LongPress is false on each action before the silent frame and true on each one after
            // it.
            EXPECT_EQ(f.info[0].LongPress, afterSwallow) << "frame " << i;
            lastDuration = f.info[0].Duration;
        }
    }
    EXPECT_EQ(swallowed, 1);
    EXPECT_TRUE(afterSwallow);
}

TEST_F(SwipeManagerTest, OneLongMoveEarlyPreventsLongPress) {
    Frame([] { ScriptedInput::Press({100, 200}); });
    Frame([] { ScriptedInput::MoveTo({200, 200}); }); // exactly 100 pixels in one frame
    // Resting for 60 frames takes a full second, well past the long-press time. The 100 pixel move
    // made earlier must still count, so no frame is swallowed.
    for (int i = 0; i < 60; ++i) {
        const FrameEvents f = Frame();
        ASSERT_EQ(f.info.size(), 1u) << "frame " << i;
        EXPECT_FALSE(f.info[0].LongPress);
    }
}

TEST_F(SwipeManagerTest, OnlyTheFirstOfTwoFingersIsFollowed) {
    Frame([] {
        ScriptedInput::TouchDown(1, {100, 100});
        ScriptedInput::TouchDown(2, {500, 500});
    });
    const FrameEvents f = Frame([] {
        ScriptedInput::TouchMove(1, {120, 100});
        ScriptedInput::TouchMove(2, {500, 900});
    });
    // Two fingers are down, yet the event comes once per frame and not once per finger. The
    // movement is finger 1's 20 pixels; finger 2's 400 upwards leave no trace in it.
    EXPECT_EQ(f.isTouch, std::vector<bool>{true});
    ASSERT_EQ(f.info.size(), 1u);
    EXPECT_EQ(f.info[0].RawDirection, Vec2(20, 0));
}

TEST_F(SwipeManagerTest, NoTouchRaisesCountZeroAndEndingRaisesNothing) {
    const FrameEvents idle = Frame();
    EXPECT_EQ(idle.isTouch, std::vector<bool>{false});
    EXPECT_EQ(idle.countZero, 1);
    Frame([] { ScriptedInput::Press({10, 10}); });
    // The release frame reports neither an action nor a zero count, so a listener waiting for the
    // count hears nothing in that frame.
    const FrameEvents ended = Frame([] { ScriptedInput::Release(); });
    EXPECT_TRUE(ended.info.empty());
    EXPECT_EQ(ended.countZero, 0);
}

TEST_F(SwipeManagerTest, NewTouchResetsTheGesture) {
    Frame([] { ScriptedInput::Press({100, 200}); });
    Frame([] { ScriptedInput::MoveTo({300, 200}); });
    Frame([] { ScriptedInput::Release(); });
    Frame([] { ScriptedInput::Press({50, 50}); });
    const FrameEvents f = Frame([] { ScriptedInput::MoveTo({55, 50}); });
    ASSERT_EQ(f.info.size(), 1u);
    EXPECT_EQ(f.info[0].StartPosition, Vec2(50, 50));
    // The first gesture moved 200 pixels in one frame. A value carried over would show as 200 here
    // instead of the new gesture's 5.
    EXPECT_FLOAT_EQ(f.info[0].LongestDistance, 5);
    EXPECT_FALSE(f.info[0].LongPress);
}

TEST_F(SwipeManagerTest, DestroyedManagerStopsListeningToTheTick) {
    engine::GameObject::Destroy(&manager->GetGameObject());
    StepFrames(1);
    current = FrameEvents{};
    // The relay sat on the destroyed object too, so the tick is raised by hand. IsTouch is raised
    // even in a frame without touches, so an empty list shows that the manager no longer handles
    // the tick.
    game::ApplicationObserver::MonoUpdate.Raise(0.016f);
    EXPECT_TRUE(current.isTouch.empty());
}
