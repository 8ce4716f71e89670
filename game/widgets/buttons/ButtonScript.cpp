/*
 * Turns pointer events into accepted clicks and animates the control as it is pressed, shown and
 * hidden. A press squeezes the visual and arms the click, leaving the control disarms it, and an
 * armed click plays the tap sound, raises onClick and then runs the scene's click list. Showing
 * and hiding share one sequence handle, so starting either kills the other. Subclasses decide
 * through StartedEnable whether clicks are open once the control is in.
 */
#include "game/widgets/buttons/ButtonScript.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/common/GameSounds.h"
#include "game/widgets/buttons/ClickActions.h"

namespace game {
namespace {

constexpr float PRESS_SECONDS = 0.15f;
constexpr float RELEASE_SECONDS = 0.25f;
constexpr float PRESS_OVERSHOOT = 2;
// A multiplier of the scale found in Awake: a visual at 2 is pressed down to 1.8. HIDDEN_SCALE, by
// contrast, is an absolute scale.
constexpr float PRESSED_FACTOR = 0.9f;
constexpr float APPEAR_FADE_SECONDS = 0.2f;
constexpr float APPEAR_GROW_SECONDS = 0.3f;
constexpr float APPEAR_OVERSHOOT = 10;
constexpr float HIDE_SECONDS = 0.2f;
constexpr float HIDDEN_SCALE = 0.8f;

} // namespace

void ButtonScript::Awake() {
    // Read when the control is created, before a page can hide (and so
    // shrink) it on the same frame.
    if (button)
        startScale = button->localScale();
    endScale = startScale * PRESSED_FACTOR;
}

void ButtonScript::OnDestroy() {
    scaleTween.Kill();
    appearAnimationSequrnce.Kill();
}

void ButtonScript::OnPointerDown(engine::PointerEventData&) {
    if (!IsEnabled())
        return;
    // Here exit means that the press is still on the control: set by a press, cleared by leaving
    // or by the click itself.
    exit = true;
    scaleTween.Kill();
    if (button)
        scaleTween = engine::Tweens::Scale(*button, endScale, PRESS_SECONDS)
                         .SetEase(engine::Ease::OutBack, PRESS_OVERSHOOT);
}

void ButtonScript::OnPointerUp(engine::PointerEventData&) {
    if (!IsEnabled())
        return;
    ScaleBack();
}

void ButtonScript::OnPointerExit(engine::PointerEventData&) {
    if (!IsEnabled())
        return;
    exit = false;
    ScaleBack();
}

void ButtonScript::OnPointerClick(engine::PointerEventData&) {
    if (!IsEnabled() || !exit)
        return;
    // Disarmed before the handlers run, so another click needs a new press even if a handler
    // changes this control.
    exit = false;
    ScaleBack();
    GameSounds::Play(GameSound::Tap);
    onClick.Raise();
    RunClickList();
}

void ButtonScript::ScaleBack() {
    scaleTween.Kill();
    if (button)
        scaleTween = engine::Tweens::Scale(*button, startScale, RELEASE_SECONDS)
                         .SetEase(engine::Ease::OutBack, PRESS_OVERSHOOT);
}

void ButtonScript::RunClickList() {
    for (std::size_t i = 0; i < onClickCalls.size(); ++i) {
        // The calls set the length of the list: with three calls and two targets, the third call
        // gets a null target, and surplus targets are ignored.
        engine::GameObject* target = i < onClickTargets.size() ? onClickTargets[i] : nullptr;
        ClickActions::Invoke(onClickCalls[i], target, GetGameObject().name());
    }
}

void ButtonScript::SetEnabled(bool inIsEnabled, bool animation) {
    enabledState = inIsEnabled;
    // Jumps a running squeeze or release to its end, so it does not go on scaling the visual after
    // the swap below.
    scaleTween.Complete();
    if (!disabledState)
        return;
    if (button) {
        button->GetGameObject().SetActive(inIsEnabled);
        button->SetLocalScale(engine::Vec3(1));
    }
    disabledState->GetGameObject().SetActive(!inIsEnabled);
    if (animation) {
        // The disabled look starts at the pressed size and springs to full size, for example from
        // 0.9 to 1 in 0.25 seconds.
        disabledState->SetLocalScale(endScale);
        engine::Tweens::Scale(*disabledState, startScale, RELEASE_SECONDS)
            .SetEase(engine::Ease::OutBack, PRESS_OVERSHOOT);
    }
}

void ButtonScript::AppearAnimated() {
    // The handle may hold an earlier appear or a hide still running, whose end would deactivate
    // the object again.
    appearAnimationSequrnce.Kill();
    // Clicks wait for the control to be fully in, whatever state it came from.
    enabledState = false;
    _appearing = true;
    GetGameObject().SetActive(true);
    auto appear = engine::Sequence::Create().SetTarget(*this);
    if (canvasGroup)
        appear.Append(engine::Tweens::Fade(*canvasGroup, 1, APPEAR_FADE_SECONDS));
    if (button)
        appear.Join(engine::Tweens::Scale(*button, 1.0f, APPEAR_GROW_SECONDS)
                        .SetEase(engine::Ease::OutBack, APPEAR_OVERSHOOT));
    // Pads the sequence to 0.3 seconds whatever visuals are set: with only a canvasGroup the fade
    // takes 0.2, so 0.1 is added; with neither, the whole 0.3 is waited.
    if (appear.Duration() < APPEAR_GROW_SECONDS)
        appear.AppendInterval(APPEAR_GROW_SECONDS - appear.Duration());
    appear.OnComplete([this] {
        _appearing = false;
        StartedEnable();
    });
    appearAnimationSequrnce = appear;
}

void ButtonScript::StartedEnable() {
    enabledState = true;
}

void ButtonScript::Hide(bool animated, std::function<void()> onComplete) {
    enabledState = false;
    _appearing = false;
    // An appear still running must not bring the control back after this.
    appearAnimationSequrnce.Kill();
    if (!animated) {
        // Leaves the same alpha of 0 and scale of 0.8 as the animated way, so a later
        // AppearAnimated has something to fade and grow from.
        if (canvasGroup)
            canvasGroup->SetAlpha(0);
        if (button)
            button->SetLocalScale(engine::Vec3(HIDDEN_SCALE));
        GetGameObject().SetActive(false);
        if (onComplete)
            onComplete();
        return;
    }
    auto hide = engine::Sequence::Create().SetTarget(*this);
    if (canvasGroup)
        hide.Append(engine::Tweens::Fade(*canvasGroup, 0, HIDE_SECONDS));
    if (button)
        hide.Join(engine::Tweens::Scale(*button, HIDDEN_SCALE, HIDE_SECONDS)
                      .SetEase(engine::Ease::InBack, APPEAR_OVERSHOOT));
    // Either tween alone already fills 0.2 seconds; this matters when both visuals are missing,
    // and delays the deactivation and onComplete equally.
    if (hide.Duration() < HIDE_SECONDS)
        hide.AppendInterval(HIDE_SECONDS - hide.Duration());
    hide.OnComplete([this, onComplete = std::move(onComplete)] {
        GetGameObject().SetActive(false);
        if (onComplete)
            onComplete();
    });
    appearAnimationSequrnce = hide;
}

void ButtonScript::Describe(engine::TypeBuilder<ButtonScript>& type) {
    type.Field("button", &ButtonScript::button)
        .Field("disabledState", &ButtonScript::disabledState)
        .Field("canvasGroup", &ButtonScript::canvasGroup)
        .Field("onClickTargets", &ButtonScript::onClickTargets)
        .Field("onClickCalls", &ButtonScript::onClickCalls);
}

} // namespace game
