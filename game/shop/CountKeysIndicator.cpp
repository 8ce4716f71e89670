/*
 * Shows the key count as a row of icons and lets the whole row appear or hide. Awake subscribes to
 * count changes and sets the first look without animation; later changes go through
 * CountKeysChanged, which switches the icons one by one. Appearing and hiding with animation share
 * one sequence that drives the group's alpha and this object's scale.
 */
#include "game/shop/CountKeysIndicator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/progress/ChestRoomController.h"
#include "game/shop/KeyIndicator.h"

namespace game {
namespace {

constexpr float FADE_SECONDS = 0.2f;
constexpr float GROW_SECONDS = 0.3f;
constexpr float HIDE_SCALE = 0.8f;
constexpr float HIDDEN_AT_ONCE_SCALE = 8;
constexpr float OVERSHOOT = 10;

} // namespace

void CountKeysIndicator::Awake() {
    _countKeysChanged = engine::Connect(ChestRoomController::CountKeysChanged,
                                        [this](int count) { CountKeysChanged(count); });
    // Animation is off while the first state is applied, so the icons do not play a change on
    // creation; it must be turned on again afterwards.
    SetIsAnimationState(false);
    CountKeysChanged(ChestRoomController::CountKeys());
    // An icon already in the wanted state is left alone by CountKeysChanged,
    // so its look is applied here: the first look never depends on what
    // picture the scene happened to give it.
    for (KeyIndicator* icon : _indicators)
        if (icon)
            icon->StateChanged();
    SetIsAnimationState(true);
}

void CountKeysIndicator::OnDestroy() {
    _countKeysChanged.Disconnect();
    _appearAnimationSequrnce.Kill();
}

void CountKeysIndicator::SetIsAnimationState(bool isAnimation) {
    for (KeyIndicator* icon : _indicators)
        if (icon)
            icon->IsAnimated = isAnimation;
}

void CountKeysIndicator::CountKeysChanged(int countKeys) {
    for (std::size_t i = 0; i < _indicators.size(); ++i)
        if (KeyIndicator* icon = _indicators[i])
            icon->SetState(static_cast<int>(i) < countKeys ? KeyState::Enable : KeyState::Disable);
}

void CountKeysIndicator::AppearAnimated() {
    _appearAnimationSequrnce.Kill();
    auto appear = engine::Sequence::Create().SetTarget(*this);
    if (_canvasGroup)
        appear.Append(engine::Tweens::Fade(*_canvasGroup, 1, FADE_SECONDS));
    // Joined to the fade, so both start together; the growth takes 0.3 s against 0.2 s and sets
    // the length.
    appear.Join(
        engine::Tweens::Scale(GetTransform(), 1.0f, GROW_SECONDS).SetEase(engine::Ease::OutBack, OVERSHOOT));
    _appearAnimationSequrnce = appear;
}

void CountKeysIndicator::Hide(bool animated, std::function<void()> onComplete) {
    if (!animated) {
        if (_canvasGroup)
            _canvasGroup->SetAlpha(0);
        GetTransform().SetLocalScale(engine::Vec3(HIDE_SCALE));
        // Called before Hide returns, unlike the animated path, where it waits for the sequence to
        // end.
        if (onComplete)
            onComplete();
        return;
    }
    _appearAnimationSequrnce.Kill();
    auto hide = engine::Sequence::Create().SetTarget(*this);
    if (_canvasGroup)
        hide.Append(engine::Tweens::Fade(*_canvasGroup, 0, FADE_SECONDS));
    hide.Join(engine::Tweens::Scale(GetTransform(), HIDE_SCALE, FADE_SECONDS)
                  .SetEase(engine::Ease::InBack, OVERSHOOT));
    // The callback may be empty, as when Switch hides the row, so it is tested before the call.
    hide.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete)
            onComplete();
    });
    _appearAnimationSequrnce = hide;
}

void CountKeysIndicator::Switch(bool animated, bool show) {
    if (animated) {
        if (show)
            AppearAnimated();
        else
            Hide(true);
        return;
    }
    if (_canvasGroup)
        _canvasGroup->SetAlpha(show ? 1.0f : 0.0f);
    // Hiding at once sets scale 8, not the 0.8 that Hide uses, so a following AppearAnimated
    // shrinks the row from 8 to 1 instead of growing it.
    GetTransform().SetLocalScale(engine::Vec3(show ? 1.0f : HIDDEN_AT_ONCE_SCALE));
}

void CountKeysIndicator::Describe(engine::TypeBuilder<CountKeysIndicator>& type) {
    type.Field("_canvasGroup", &CountKeysIndicator::_canvasGroup)
        .Field("_indicators", &CountKeysIndicator::_indicators);
}

} // namespace game
