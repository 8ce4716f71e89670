/*
 * Turns scripted pointer and finger actions into the Input calls a device source makes, either at
 * once or from a queue of callbacks. Input::Sample calls ApplyNextFrame before it reads the raw
 * state, so each sample consumes at most one entry and already shows its effect. QueueDrag is
 * built from QueueFrame and QueueWait.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Reset.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {
// Scripted fingers get source ids far from any a platform hands out.
constexpr std::int64_t FINGER_BASE = std::int64_t{1} << 40;

struct State {
    std::deque<std::function<void()>> frames;
};

State& S() {
    static State state;
    return state;
}

const ResetHook RESET{[] { S() = State{}; }};
} // namespace

void ScriptedInput::Press(const Vec2& position) {
    Input::SetMousePosition(position);
    Input::SetMouseButton(0, true);
}

void ScriptedInput::MoveTo(const Vec2& position) {
    Input::SetMousePosition(position);
}

void ScriptedInput::Release() {
    Input::SetMouseButton(0, false);
}

void ScriptedInput::TouchDown(int finger, const Vec2& position) {
    Input::FingerDown(FINGER_BASE + finger, position);
}
void ScriptedInput::TouchMove(int finger, const Vec2& position) {
    Input::FingerMove(FINGER_BASE + finger, position);
}
void ScriptedInput::TouchUp(int finger) {
    Input::FingerUp(FINGER_BASE + finger);
}
void ScriptedInput::TouchCancel(int finger) {
    Input::FingerCancel(FINGER_BASE + finger);
}

void ScriptedInput::QueueFrame(std::function<void()> actions) {
    // Sampling is what drains the queue, so it must be running even if nothing else has touched
    // Input yet.
    Input::EnsureSampled();
    S().frames.push_back(std::move(actions));
}

void ScriptedInput::QueueWait(int frames) {
    // A null action still uses up a frame: ApplyNextFrame pops it and calls nothing.
    for (int i = 0; i < frames; ++i)
        QueueFrame(nullptr);
}

void ScriptedInput::QueueDrag(const Vec2& from, const Vec2& to, int moveFrames, int holdFrames) {
    QueueFrame([from] { Press(from); });
    const int steps = std::max(0, moveFrames);
    // Going from x = 0 to x = 100 in 4 steps moves to 25, 50, 75 and 100. With 0 steps the loop is
    // skipped, so nothing divides by zero and the release happens at `from`.
    for (int i = 1; i <= steps; ++i) {
        const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        QueueFrame([p] { MoveTo(p); });
    }
    QueueWait(holdFrames);
    QueueFrame([] { Release(); });
}

int ScriptedInput::queuedFrames() {
    return static_cast<int>(S().frames.size());
}

void ScriptedInput::ClearQueue() {
    S().frames.clear();
}

void ScriptedInput::ApplyNextFrame() {
    auto& frames = S().frames;
    if (frames.empty())
        return;
    // Popped first: an action may queue more frames.
    std::function<void()> actions = std::move(frames.front());
    frames.pop_front();
    if (actions)
        actions();
}

} // namespace engine
