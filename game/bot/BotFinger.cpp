#include "game/bot/BotFinger.h"

#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "game/wheel/InputHelper.h"
#include "game/wheel/WheelMover.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// Strokes stay inside this band of the screen's width, and run at this
// height: the lower middle, where a thumb rests and no page control sits.
constexpr float EDGE = 0.1f;
constexpr float STROKE_HEIGHT = 0.3f;
constexpr float MIN_TRAVEL = 0.5f;
} // namespace

void BotFinger::Move(float push, float frameSeconds) {
    if (std::abs(push) < MIN_TRAVEL) {
        Lift();
        return;
    }
    const float frames = std::max(frameSeconds, 0.0f) / WheelMover::REFERENCE_FRAME;
    const float pixels = push * InputHelper::PixelsPerReferencePixel() * frames;
    const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
    const float height = static_cast<float>(std::max(engine::Screen::height(), 1));
    const float left = width * EDGE;
    const float right = width * (1.0f - EDGE);
    if (!_down) {
        // A new stroke starts on the side it moves away from, so it can run long.
        _position = engine::Vec2(pixels > 0 ? left : right, height * STROKE_HEIGHT);
        engine::ScriptedInput::Press(_position);
        _down = true;
        return;
    }
    const float x = _position.x + pixels;
    if (x < left || x > right) {
        // Out of room: lift now and come down again on the next frame.
        Lift();
        return;
    }
    _position.x = x;
    engine::ScriptedInput::MoveTo(_position);
}

void BotFinger::Lift() {
    if (!_down)
        return;
    engine::ScriptedInput::Release();
    _down = false;
}

} // namespace game
