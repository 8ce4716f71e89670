#include "game/kit/TarvoButton.h"

#include "engine/tween/TransformTweens.h"

namespace game {
namespace {
constexpr float PRESSED_SCALE = 0.9f;
constexpr float PRESS_SECONDS = 0.08f;
} // namespace

void TarvoButton::OnPointerDown(engine::PointerEventData&) {
    ScaleTo(PRESSED_SCALE);
}

void TarvoButton::OnPointerUp(engine::PointerEventData&) {
    ScaleTo(1);
}

void TarvoButton::OnPointerClick(engine::PointerEventData&) {
    // The handler may close the overlay and destroy this button: copy it first.
    if (std::function<void()> click = onClick)
        click();
}

void TarvoButton::OnDisable() {
    _press.Kill();
    GetTransform().SetLocalScale(engine::Vec3(1));
}

void TarvoButton::ScaleTo(float scale) {
    _press.Kill();
    _press = engine::Tweens::Scale(GetTransform(), scale, PRESS_SECONDS);
}

} // namespace game
