#include "tests/play/PlayBot.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "game/objects/obstacles/KillerEnabler.h"
#include "game/objects/obstacles/TrafficLift.h"
#include "game/wheel/InputHelper.h"
#include "game/wheel/Wheel.h"
#include "game/wheel/WheelMover.h"

#include <algorithm>
#include <cmath>

namespace play_tests {

namespace {
constexpr float CRUISE = 8.0f;
constexpr float FULL = 13.5f;
constexpr float BRAKE = 9.0f; // deceleration the bot plans with
// The finger's room, in fractions of the screen's width, and its height.
constexpr float SCREEN_LEFT = 0.06f;
constexpr float SCREEN_RIGHT = 0.94f;
constexpr float FINGER_Y = 0.47f;
constexpr float GREEN_TIME = 1.8f; // the lights' phase
constexpr float JUMP_SPAN = 5.0f;  // past a spikes' switch the wheel is still in the air: no braking
} // namespace

void PlayBot::Act() {
    engine::Rigidbody2D* body = _wheel->Body();
    const float x = body->position().x;
    const float v = body->velocity().x;
    _target = ChooseSpeed(x, v);
    const float error = _target - v;
    // Waiting means standing still: even a slow creep is braked.
    if (std::abs(error) < (_target == 0 ? 0.05f : 0.3f))
        Rest();
    else
        Push(std::clamp(error * 6.0f, -40.0f, 40.0f));
}

float PlayBot::ChooseSpeed(float x, float v) {
    if (_steady > 0)
        return _steady;
    if (_reckless)
        return FULL;
    const float now = engine::Time::time();
    float target = CRUISE;
    for (game::KillerEnabler* arm : engine::World::FindObjectsOfType<game::KillerEnabler>()) {
        const float gate = arm->GetTransform().position().x;
        if (gate > x - JUMP_SPAN && gate - x < 9)
            target = FULL;
    }
    for (game::TrafficLift* light : engine::World::FindObjectsOfType<game::TrafficLift>()) {
        const float lx = light->GetTransform().position().x;
        const bool red = light->IsRedSignal();
        // Remember when each light turned green.
        auto last =
            std::find_if(_lastRed.begin(), _lastRed.end(), [lx](const auto& e) { return e.first == lx; });
        if (last == _lastRed.end()) {
            _lastRed.emplace_back(lx, red);
            _greenSince.emplace_back(lx, red ? -1.0f : -100.0f); // green already: its start is unknown
        } else {
            if (last->second && !red)
                std::find_if(_greenSince.begin(), _greenSince.end(), [lx](const auto& e) {
                    return e.first == lx;
                })->second = now;
            last->second = red;
        }
        const float clearX = lx + 0.9f; // the wheel's back edge past the plate
        if (x > clearX || lx - x > 14)
            continue;
        const float greenStart = std::find_if(_greenSince.begin(), _greenSince.end(), [lx](const auto& e) {
                                     return e.first == lx;
                                 })->second;
        const float left = greenStart >= 0 ? GREEN_TIME - (now - greenStart) : -1.0f;
        const float needed = (clearX - x) / std::max(v, 4.0f) + 0.25f;
        if (!red && left > needed) {
            target = std::max(target, FULL);
            continue;
        }
        // Stop with the front edge well before the plate.
        const float stopX = lx - 1.3f;
        const float room = stopX - x;
        const float safe = room > 0 ? std::sqrt(2 * BRAKE * room) : 0.0f;
        target = std::min(target, safe < 0.6f ? 0.0f : safe);
    }
    return target;
}

void PlayBot::Push(float push) {
    const float width = static_cast<float>(engine::Screen::width());
    const float left = SCREEN_LEFT * width;
    const float right = SCREEN_RIGHT * width;
    if (!_pressed) {
        // Land the finger with room to move the way it must go.
        _finger =
            engine::Vec2(push > 0 ? left : right, FINGER_Y * static_cast<float>(engine::Screen::height()));
        engine::ScriptedInput::Press(_finger);
        _pressed = true;
        return;
    }
    // The travel that pushes so on this screen, in a frame as long as the last one.
    const float pixels = push * game::InputHelper::PixelsPerReferencePixel() * engine::Time::deltaTime() /
                         game::WheelMover::REFERENCE_FRAME;
    const float next = _finger.x + pixels;
    if (next > right || next < left) {
        engine::ScriptedInput::Release();
        _pressed = false;
        return;
    }
    _finger.x = next;
    engine::ScriptedInput::MoveTo(_finger);
}

void PlayBot::Rest() {
    if (_pressed) {
        engine::ScriptedInput::Release();
        _pressed = false;
    }
}

} // namespace play_tests
