/*
 * Drives a bar made of a fill, a "progress/target" label and a fade-and-grow entrance.
 * SetupBaseValue puts it at the starting figures, invisible and at scale zero; ShowAnimations then
 * brings it in and counts up within one sequence. Both store the target before any text is
 * written, because the label takes it from the widget. A scene reference that is null just drops
 * its part of the display.
 */
#include "game/shop/BoxProgressWidget.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <cmath>
#include <fmt/format.h>

namespace game {
namespace {

constexpr float FADE_SECONDS = 0.3f;
constexpr float GROW_SECONDS = 0.5f;
constexpr float GROW_OVERSHOOT = 2;
// The fade ends at 0.3 s and the growth at 0.5 s, so fill and number start 0.2 s after the bar has
// settled and, lasting 1 s, end together at 1.7 s.
constexpr float RUN_STARTS_AT = 0.7f;

} // namespace

float BoxProgressWidget::FillFor(int progress, int target) {
    // The target shrinks as progress grows, and a box whose list entry asks
    // for less than the progress carried over has a target of 0 or below:
    // that box is more than full, not empty, and must not divide by zero.
    if (target <= 0)
        return 1;
    // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0.
    // Progress past the target, such as 5 of 4, is clamped to 1.
    return engine::math::Clamp01(static_cast<float>(progress) / static_cast<float>(target));
}

std::string BoxProgressWidget::PercentText(float countGems, int target) {
    // Cutting instead of rounding means a rising count shows a number only once it is reached: 6.9
    // against 10 reads "6/10".
    return fmt::format("{0}/{1}", static_cast<long long>(std::trunc(countGems)), target);
}

void BoxProgressWidget::SetupBaseValue(int progress, int target) {
    _target = target;
    if (fillImage)
        fillImage->SetFillAmount(FillFor(progress, target));
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    if (imageRoot)
        imageRoot->SetLocalScale(engine::Vec3(0));
    SetPercentText(static_cast<float>(progress));
}

void BoxProgressWidget::SetPercentText(float countGems) {
    if (percentText)
        percentText->SetText(PercentText(countGems, _target));
}

void BoxProgressWidget::ShowAnimations(int from, int to, int target, std::function<void()> onComplete) {
    _target = target;
    const float endFill = FillFor(to, target);
    _percentAnimation.Kill();
    auto run = engine::Sequence::Create().SetTarget(*this);
    if (canvasGroup)
        run.Insert(0, engine::Tweens::Fade(*canvasGroup, 1, FADE_SECONDS));
    if (imageRoot)
        run.Insert(0, engine::Tweens::Scale(*imageRoot, 1.0f, GROW_SECONDS)
                          .SetEase(engine::Ease::OutBack, GROW_OVERSHOOT));
    if (fillImage)
        run.Insert(RUN_STARTS_AT, engine::Tweens::FillAmount(*fillImage, endFill, AnimationTime));
    // The number restarts from this value, while the fill tween is given only its end.
    _shownProgress = static_cast<float>(from);
    run.Insert(RUN_STARTS_AT, engine::Tween::To([this] { return _shownProgress; },
                                                [this](float value) {
                                                    _shownProgress = value;
                                                    SetPercentText(value);
                                                },
                                                static_cast<float>(to), AnimationTime));
    run.OnComplete(std::move(onComplete));
    _percentAnimation = run;
}

void BoxProgressWidget::OnDestroy() {
    // The number's getter and setter hold a plain pointer to this widget, so the sequence must not
    // outlive it.
    _percentAnimation.Kill();
}

void BoxProgressWidget::Describe(engine::TypeBuilder<BoxProgressWidget>& type) {
    type.Field("fillImage", &BoxProgressWidget::fillImage)
        .Field("percentText", &BoxProgressWidget::percentText)
        .Field("imageRoot", &BoxProgressWidget::imageRoot)
        .Field("canvasGroup", &BoxProgressWidget::canvasGroup);
}

} // namespace game
