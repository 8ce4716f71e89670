/*
 * Queues pointer and finger actions on ScriptedInput, steps frames and checks what Input then
 * reports. The actions come before the StepFrames call that should show them, because a queued
 * change becomes visible when a frame runs. One component records a snapshot in its Update, so a
 * whole gesture can be checked frame by frame afterwards, while the finger tests read Input
 * directly after a step.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// What one frame's Update saw of the primary pointer and the first touch.
struct Seen {
    bool held = false, down = false, up = false;
    int count = 0;
    // Keeps this default when there is no touch, so phase means something only if count is above
    // 0.
    TouchPhase phase = TouchPhase::Canceled;
    Vec2 position{0, 0}, delta{0, 0};
};

// Reads input in Update, as game components do.
class InputReader : public Component {
public:
    std::vector<Seen> frames;
    void Update() override {
        Seen s;
        s.held = Input::GetMouseButton(0);
        s.down = Input::GetMouseButtonDown(0);
        s.up = Input::GetMouseButtonUp(0);
        s.count = Input::touchCount();
        // Asking for touch 0 with an empty list logs an error, so the list is checked first.
        if (s.count > 0) {
            const Touch t = Input::GetTouch(0);
            s.phase = t.phase;
            s.position = t.position;
            s.delta = t.deltaPosition;
        }
        frames.push_back(s);
    }
};

class ScriptedInputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        reader = GameObject::Create("Reader")->AddComponent<InputReader>();
    }
    InputReader* reader = nullptr;
};
} // namespace

TEST_F(ScriptedInputTest, DragGoesThroughBeganMovedStationaryEndedInOrder) {
    // One press frame, three moves, two holds and one release make 7 frames; the other two show
    // that nothing lingers.
    ScriptedInput::QueueDrag({100, 100}, {160, 130}, 3, 2);
    StepFrames(9);
    ASSERT_EQ(reader->frames.size(), 9u);
    const std::vector<TouchPhase> expected{TouchPhase::Began, TouchPhase::Moved,      TouchPhase::Moved,
                                           TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Stationary,
                                           TouchPhase::Ended};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Seen& s = reader->frames[i];
        ASSERT_EQ(s.count, 1) << "frame " << i;
        EXPECT_EQ(s.phase, expected[i]) << "frame " << i << " was " << EnumName(s.phase);
        // The touch outlives the press by a frame: in frame 6 it is still listed as Ended, while
        // held is already false and up is true.
        EXPECT_EQ(s.held, i < 6) << "frame " << i;
        EXPECT_EQ(s.down, i == 0);
        EXPECT_EQ(s.up, i == 6);
    }
    // The way from (100, 100) to (160, 130) is split over 3 moves: (60, 30) / 3 = (20, 10).
    EXPECT_EQ(reader->frames[1].delta, Vec2(20, 10));
    EXPECT_EQ(reader->frames[3].position, Vec2(160, 130));
    EXPECT_EQ(reader->frames[4].delta, Vec2(0, 0));
    EXPECT_EQ(reader->frames[6].position, Vec2(160, 130));
    EXPECT_EQ(reader->frames[7].count, 0);
    EXPECT_FALSE(reader->frames[8].held);
    EXPECT_EQ(ScriptedInput::queuedFrames(), 0);
}

TEST_F(ScriptedInputTest, TapShorterThanAFrameStillShowsForOneFrame) {
    // Both calls come before any frame has run, so the release must be held back one frame for the
    // press to be seen.
    ScriptedInput::Press({10, 20});
    ScriptedInput::Release();
    StepFrames(3);
    const auto& f = reader->frames;
    EXPECT_TRUE(f[0].held && f[0].down);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_TRUE(!f[1].held && f[1].up);
    EXPECT_EQ(f[1].phase, TouchPhase::Ended);
    EXPECT_EQ(f[2].count, 0);
}

TEST_F(ScriptedInputTest, FingersKeepTheirIdsAndFreedIdsAreReused) {
    // The script's own finger numbers are mapped to the lowest free id: 7 becomes 0, then 8
    // becomes 1 because 0 is still taken.
    ScriptedInput::TouchDown(7, {1, 1});
    StepFrames(1);
    ScriptedInput::TouchDown(8, {2, 2});
    ScriptedInput::TouchUp(7);
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // Finger 7 had its Ended frame, so 9 can take id 0. The list keeps the older finger first, so
    // id 1 stands at index 0.
    ScriptedInput::TouchDown(9, {3, 3});
    ScriptedInput::TouchCancel(8);
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0); // lowest id free again
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // No pointer press came from the script's real fingers.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptedInputTest, RealFingerReplacesThePointersEmulatedTouch) {
    ScriptedInput::Press({5, 5});
    StepFrames(1);
    // For one frame both touches are listed, the pointer's as Canceled and the finger's as Began;
    // after that only the finger is left.
    ScriptedInput::TouchDown(0, {50, 50});
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(50, 50));
    EXPECT_TRUE(Input::GetMouseButton(0)); // the pointer itself stays pressed
}

TEST_F(ScriptedInputTest, TouchIndexOutOfRangeIsLoggedAndGivesNoFinger) {
    StepFrames(1);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_EQ(Log::ErrorCount(), 1);
}
