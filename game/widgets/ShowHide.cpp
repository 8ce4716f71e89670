/*
 * Fades a canvas group in or out, keeping one sequence in _showHide that each new transition kills
 * first. IsShow flips when a transition starts, not when it ends, so Hide is accepted during a
 * fade-in and a second Hide during the fade-out is ignored.
 */
#include "game/widgets/ShowHide.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

#include <utility>

namespace game {
namespace {

constexpr float FADE_SECONDS = 0.2f;

} // namespace

void ShowHide::Show(bool immedeatly) {
    if (!immedeatly)
        return;
    // IsShow is not tested here, because a group that counts as shown may still be half
    // transparent in its fade-in.
    IsShow = true;
    if (!_canvasGroup)
        return;
    _showHide.Kill();
    _afterHide = nullptr;
    _canvasGroup->GetGameObject().SetActive(true);
    _canvasGroup->SetAlpha(1);
}

void ShowHide::Show(std::function<void()> onComplete) {
    if (IsShow)
        return;
    IsShow = true;
    // Without a group the flag still changes, but onComplete is not run.
    if (!_canvasGroup)
        return;
    _canvasGroup->GetGameObject().SetActive(true);
    // A fade-out interrupted at alpha 0.6 is not resumed from there: the fade-in starts again from
    // 0.
    _canvasGroup->SetAlpha(0);
    _showHide.Kill();
    // The interrupted hide's callback is discarded without being run.
    _afterHide = nullptr;
    _showHide = engine::Sequence::Create()
                    .Append(engine::Tweens::Scale(_canvasGroup->GetTransform(), 1.0f, FADE_SECONDS))
                    .Join(engine::Tweens::Fade(*_canvasGroup, 1, FADE_SECONDS))
                    .SetTarget(*this)
                    .OnComplete(std::move(onComplete));
}

void ShowHide::Hide(std::function<void()> onComplete) {
    if (!IsShow)
        return;
    IsShow = false;
    if (!_canvasGroup)
        return;
    _showHide.Kill();
    _afterHide = std::move(onComplete);
    // The scale goes to 1, not down: the group only fades out.
    _showHide = engine::Sequence::Create()
                    .Append(engine::Tweens::Scale(_canvasGroup->GetTransform(), 1.0f, FADE_SECONDS))
                    .Join(engine::Tweens::Fade(*_canvasGroup, 0, FADE_SECONDS))
                    .SetTarget(*this)
                    .OnComplete([this] {
                        _canvasGroup->GetGameObject().SetActive(false);
                        // Moved out first: the callback may hide again and set a new one.
                        if (const std::function<void()> done = std::exchange(_afterHide, nullptr))
                            done();
                    });
}

void ShowHide::OnDestroy() {
    // The fade-out's callback captures this, so the sequence must not outlive the component.
    _showHide.Kill();
}

void ShowHide::Describe(engine::TypeBuilder<ShowHide>& type) {
    type.Field("_canvasGroup", &ShowHide::_canvasGroup).Field("IsShow", &ShowHide::IsShow);
}

} // namespace game
