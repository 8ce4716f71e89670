#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputSource.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Source id of the touch that a held mouse button stands for.
constexpr std::int64_t EMULATED_SOURCE = INT64_MIN;

// A finger between samples: where it is now and where the last sample saw it.
struct Finger {
    std::int64_t sourceId = 0;
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 sampled{0, 0};
    bool reported = false; // its Began has been sampled
    bool lifted = false;
    bool canceled = false;
    bool done = false; // its end has been sampled
};

constexpr std::size_t FINGER_ROOM = 10;

struct State {
    // Raw state, as the sources left it.
    std::array<bool, Input::MOUSE_BUTTONS> buttonDown{};
    std::array<bool, Input::MOUSE_BUTTONS> pressedSinceSample{};
    Vec2 mouse{0, 0};
    std::vector<Finger> fingers; // in the order they came down

    // This frame's sample.
    std::array<bool, Input::MOUSE_BUTTONS> held{};
    std::array<bool, Input::MOUSE_BUTTONS> wentDown{};
    std::array<bool, Input::MOUSE_BUTTONS> wentUp{};
    Vec2 sampledMouse{0, 0};
    std::vector<Touch> touches;

    ScopedConnection hook;

    // Room for a hand's worth of fingers, so the first touches of a run do not grow the lists.
    State() {
        fingers.reserve(FINGER_ROOM);
        touches.reserve(FINGER_ROOM);
    }
};

State& S() {
    static State state;
    return state;
}

// The platform's events are listened to from start-up, so that a press in
// the very first frame is not lost; the first one fed also starts sampling.
const bool SDL_ATTACHED = [] {
    SdlInputSource::Attach();
    return true;
}();

const ResetHook RESET{[] {
    State& s = S();
    s.hook.Disconnect();
    s = State{};
}};

// Input is sampled from the first time anything feeds or reads it.
State& Live() {
    State& s = S();
    if (!s.hook.Connected())
        s.hook = World::AddHook(FramePhase::Input, [] { Input::Sample(); });
    return s;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::MOUSE_BUTTONS;
}

// The slot of a button number ValidButton has accepted.
std::size_t Slot(int button) {
    return static_cast<std::size_t>(button);
}

Finger* Active(std::int64_t sourceId) {
    for (Finger& f : S().fingers)
        if (f.sourceId == sourceId && !f.lifted && !f.canceled)
            return &f;
    return nullptr;
}

bool HasRealFinger() {
    const auto& fingers = S().fingers;
    return std::any_of(fingers.begin(), fingers.end(), [](const Finger& f) {
        return f.sourceId != EMULATED_SOURCE && !f.lifted && !f.canceled;
    });
}

int FreeFingerId() {
    for (int id = 0;; ++id) {
        const auto& fingers = S().fingers;
        if (std::none_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.fingerId == id; }))
            return id;
    }
}

void AddFinger(std::int64_t sourceId, const Vec2& position) {
    Finger f;
    f.sourceId = sourceId;
    f.fingerId = FreeFingerId();
    f.position = position;
    f.sampled = position;
    S().fingers.push_back(f);
}

} // namespace

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && Live().held[Slot(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Live().wentDown[Slot(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && Live().wentUp[Slot(button)];
}
Vec3 Input::mousePosition() {
    return Vec3(Live().sampledMouse, 0);
}

int Input::touchCount() {
    return static_cast<int>(Live().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Live().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::ErrorF("Input::GetTouch: index {} out of range (touch count {})", index, touches.size());
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return Live().touches;
}

void Input::EnsureSampled() {
    Live();
}

void Input::SetMousePosition(const Vec2& position) {
    Live().mouse = position;
    if (Finger* f = Active(EMULATED_SOURCE))
        f->position = position;
}

void Input::SetMouseButton(int button, bool down, bool emulateTouch) {
    if (!ValidButton(button))
        return;
    State& s = Live();
    const std::size_t slot = Slot(button);
    if (down && !s.buttonDown[slot])
        s.pressedSinceSample[slot] = true;
    s.buttonDown[slot] = down;
    if (button != 0)
        return;
    Finger* emulated = Active(EMULATED_SOURCE);
    if (down && !emulated && emulateTouch && !HasRealFinger())
        AddFinger(EMULATED_SOURCE, s.mouse);
    else if (!down && emulated)
        emulated->lifted = true;
}

void Input::FingerDown(std::int64_t sourceId, const Vec2& position) {
    Live();
    // A real finger replaces the mouse's stand-in touch.
    if (Finger* emulated = Active(EMULATED_SOURCE))
        emulated->canceled = true;
    if (Finger* f = Active(sourceId)) {
        f->position = position; // a repeated down is a move
        return;
    }
    AddFinger(sourceId, position);
}

void Input::FingerMove(std::int64_t sourceId, const Vec2& position) {
    Live();
    if (Finger* f = Active(sourceId))
        f->position = position;
}

void Input::FingerUp(std::int64_t sourceId) {
    Live();
    if (Finger* f = Active(sourceId))
        f->lifted = true;
}

void Input::FingerCancel(std::int64_t sourceId) {
    Live();
    if (Finger* f = Active(sourceId))
        f->canceled = true;
}

void Input::CancelAll() {
    State& s = Live();
    for (Finger& f : s.fingers)
        if (!f.lifted)
            f.canceled = true;
    for (std::size_t b = 0; b < s.buttonDown.size(); ++b)
        s.buttonDown[b] = false;
}

void Input::Sample() {
    State& s = Live();
    ScriptedInput::ApplyNextFrame();

    for (std::size_t b = 0; b < s.buttonDown.size(); ++b) {
        const bool held = s.buttonDown[b] || s.pressedSinceSample[b];
        s.wentDown[b] = held && !s.held[b];
        s.wentUp[b] = !held && s.held[b];
        s.held[b] = held;
        s.pressedSinceSample[b] = false;
    }
    s.sampledMouse = s.mouse;

    s.touches.clear();
    for (Finger& f : s.fingers) {
        if (!f.reported && f.canceled) {
            f.done = true; // taken away before anyone saw it
            continue;
        }
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        if (!f.reported) {
            // A finger that came and went between two samples still begins
            // here and ends on the next frame.
            t.phase = TouchPhase::Began;
            f.reported = true;
        } else {
            t.deltaPosition = f.position - f.sampled;
            if (f.canceled || f.lifted) {
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                f.done = true;
            } else {
                t.phase = t.deltaPosition == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        f.sampled = f.position;
        s.touches.push_back(t);
    }
    std::erase_if(s.fingers, [](const Finger& f) { return f.done; });
}

} // namespace engine
