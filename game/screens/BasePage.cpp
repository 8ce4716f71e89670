/*
 * Gives pages their shared open and close behaviour. SetPageState either enables the canvas or
 * starts the virtual CloseAnimation, which must end in Close; Close hides the canvas and runs the
 * callback that lets the next page open. The helpers build the shared fade-out and the late
 * appearance of a control.
 */
#include "game/screens/BasePage.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/widgets/buttons/ButtonScript.h"

namespace game {

void BasePage::Init() {
    _canvas = GetComponent<engine::Canvas>();
    // Needs the canvas found above, since opening and closing both skip a null one.
    SetPageState(_pageState);
}

void BasePage::SetPageState(PageState state) {
    _pageState = state;
    // The canvas stays enabled here, so that the animation can be seen; Close disables it at the
    // end.
    if (state == PageState::Close)
        CloseAnimation();
    else if (_canvas)
        _canvas->SetEnabled(true);
}

void BasePage::CloseAnimation() {
    Close();
}

void BasePage::Close() {
    if (_canvas)
        _canvas->SetEnabled(false);
    // A copy: the callback opens the next page, which may request another
    // switch and overwrite this very callback while it runs.
    if (auto callback = OnCompliteCloseAnimation)
        callback();
}

engine::Sequence& BasePage::RestartCloseSequence() {
    _closeSequence.Kill();
    _closeSequence = engine::Sequence::Create().SetTarget(*this);
    return _closeSequence;
}

void BasePage::FadeOutAndClose(engine::CanvasGroup* ui, engine::Image* back, float pause) {
    constexpr float FADE_SECONDS = 0.25f;
    const engine::Color clear{0, 0, 0, 0};
    engine::Sequence& close = RestartCloseSequence();
    if (pause > 0)
        close.AppendInterval(pause);
    // Both branches reach Close at the same moment: with a pause of 0.5, after 0.5 + 0.25 = 0.75
    // seconds.
    if (ui)
        close.Append(engine::Tweens::Fade(*ui, 0, FADE_SECONDS).OnComplete([this] { Close(); }));
    else
        close.AppendInterval(FADE_SECONDS).AppendCallback([this] { Close(); });
    if (back)
        close.Append(engine::Tweens::ToColor(*back, clear, FADE_SECONDS));
}

engine::Routine BasePage::ShowLater(engine::CanvasGroup* control, float delay, float fade) {
    // A control on the group takes taps only once it is fully faded in.
    engine::Ref<ButtonScript> button(control ? control->GetComponent<ButtonScript>() : nullptr);
    // Disabled before the wait, so the button stays off through both the delay and the fade.
    if (button.Get())
        button.Get()->SetEnabled(false, false);
    co_await engine::WaitForSeconds{delay};
    if (!control)
        co_return;
    // Made transparent before activation, or the control could show at its old alpha before the
    // fade begins.
    control->SetAlpha(0);
    control->GetGameObject().SetActive(true);
    engine::Tweens::Fade(*control, 1, fade).SetTarget(*this).OnComplete([button] {
        if (ButtonScript* b = button.Get())
            b->SetEnabled(true, false);
    });
}

void BasePage::Describe(engine::TypeBuilder<BasePage>& type) {
    type.Field("_pageState", &BasePage::_pageState);
}

} // namespace game
