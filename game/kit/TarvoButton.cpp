/*
 * Turns pointer events into one onClick per accepted press. OnEnable stamps the time,
 * OnPointerDown decides by IsReady whether the press counts, and OnPointerUp and OnPointerClick
 * follow that decision, kept in _pressed.
 */
#include "game/kit/TarvoButton.h"

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"

#include <utility>

namespace game {
namespace {
constexpr float PRESSED_SCALE = 0.9f;
constexpr float PRESS_SECONDS = 0.08f;
} // namespace

bool TarvoButton::IsReady() const {
    return isActiveAndEnabled() && engine::Time::unscaledTime() - _shownAt >= APPEAR_SECONDS;
}

void TarvoButton::OnPointerDown(engine::PointerEventData&) {
    // Judged at press time: a press begun too early stays void even if it is released after
    // APPEAR_SECONDS.
    _pressed = IsReady();
    if (_pressed)
        ScaleTo(PRESSED_SCALE);
}

void TarvoButton::OnPointerUp(engine::PointerEventData&) {
    // _pressed stays set here because the click that follows still has to read it.
    if (_pressed)
        ScaleTo(1);
}

void TarvoButton::OnPointerClick(engine::PointerEventData&) {
    if (!std::exchange(_pressed, false))
        return;
    // The handler may close the overlay and destroy this button: copy it first.
    if (std::function<void()> click = onClick)
        click();
}

void TarvoButton::OnEnable() {
    _shownAt = engine::Time::unscaledTime();
    _pressed = false;
}

void TarvoButton::OnDisable() {
    _press.Kill();
    _pressed = false;
    // A button hidden in mid-press would otherwise come back still shrunk.
    GetTransform().SetLocalScale(engine::Vec3(1));
}

void TarvoButton::ScaleTo(float scale) {
    _press.Kill();
    _press = engine::Tweens::Scale(GetTransform(), scale, PRESS_SECONDS);
}

} // namespace game
