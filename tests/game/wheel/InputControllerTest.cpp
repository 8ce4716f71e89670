/*
 * Feeds scripted pointer actions to the input component and checks the value it publishes each
 * frame, as well as its press-change event. One object carries both the component and a relay that
 * raises the game tick. A listener collects published values in `data`, and Frame queues the
 * actions, runs one frame and hands back that frame's value.
 */
#include "game/wheel/InputController.h"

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

class InputControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("Input");
        o->AddComponent<wheel_tests::TickRelay>();
        o->AddComponent<InputController>();
        _connections.push_back(
            engine::Connect(InputController::Data, [this](InputData d) { data.push_back(d); }));
    }

    InputData Frame(std::function<void()> actions = nullptr) {
        ScriptedInput::QueueFrame(std::move(actions));
        // Drops values from frames run outside this helper, such as the first StepFrames(1) of a
        // test, so the count below covers one frame. If nothing arrives the check fails, and the
        // default value avoids calling back() on an empty vector.
        data.clear();
        StepFrames(1);
        EXPECT_EQ(data.size(), 1u);
        return data.empty() ? InputData{} : data.back();
    }

    std::vector<InputData> data;
    // Declared after `data` and so destroyed before it: the static event cannot call a listener
    // whose vector is gone.
    std::vector<engine::ScopedConnection> _connections;
};

} // namespace

TEST_F(InputControllerTest, BeforeTheFirstPressDistanceIsFromTheOrigin) {
    StepFrames(1); // the controller starts on its first frame
    const InputData d = Frame([] { ScriptedInput::MoveTo({30, 40}); });
    // The length of (30, 40) is 50; without a press only the distance is filled in, while both
    // directions stay neutral.
    EXPECT_FLOAT_EQ(d.Distance, 50);
    EXPECT_EQ(d.Direction, Vec2(0, 0));
    EXPECT_EQ(d.SwipeDirection, SwipeDirection::None);
}

TEST_F(InputControllerTest, DragMeasuresFromThePressPoint) {
    StepFrames(1);
    const InputData press = Frame([] { ScriptedInput::Press({100, 100}); });
    EXPECT_EQ(press.Direction, Vec2(0, 0));
    EXPECT_EQ(press.SwipeDirection, SwipeDirection::Up); // zero vector counts as up
    Frame([] { ScriptedInput::MoveTo({150, 100}); });
    const InputData drag = Frame([] { ScriptedInput::MoveTo({160, 40}); });
    // (160, 40) minus the press point (100, 100). Measuring from the previous frame's (150, 100)
    // would give (10, -60) instead.
    EXPECT_EQ(drag.Direction, Vec2(60, -60));
    EXPECT_EQ(drag.SwipeDirection, SwipeDirection::DownRight);
    EXPECT_FLOAT_EQ(drag.Distance, glm::length(Vec2(60, -60)));
    const InputData released = Frame([] { ScriptedInput::Release(); });
    EXPECT_EQ(released.Direction, Vec2(0, 0));
    EXPECT_EQ(released.SwipeDirection, SwipeDirection::None);
    // Release clears both directions but not the press point, so the distance from it is still
    // reported.
    EXPECT_FLOAT_EQ(released.Distance, glm::length(Vec2(60, -60)));
}

TEST_F(InputControllerTest, ChangeEventSeesThePreviousState) {
    StepFrames(1);
    std::vector<std::pair<bool, bool>> changes; // (new state, IsClicked during the event)
    const auto isClickedChanged =
        engine::Connect(InputController::IsClickedChanged, [&changes](bool pressed) {
            // Reading the flag inside the handler pins the order: the event comes first, then the
            // flag changes. A press therefore records (true, false) and a release (false, true);
            // the two held frames add nothing.
            changes.emplace_back(pressed, InputController::IsClicked());
        });
    Frame([] { ScriptedInput::Press({10, 10}); });
    Frame();
    Frame();
    Frame([] { ScriptedInput::Release(); });
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(true, false));
    EXPECT_EQ(changes[1], std::make_pair(false, true));
    EXPECT_FALSE(InputController::IsClicked());
}
