/*
 * Runs the shared life of the full-screen overlays. Open makes the root and the content, lets the
 * subclass build, then calls Appear to start the fades; Update adds up the real time shown and
 * passes each step to Tick. The overlay ends in Finish or OnDestroy, and _closed makes sure that
 * whichever comes first is the only one to report.
 */
#include "game/kit/TarvoOverlay.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoButton.h"
#include "game/kit/TarvoUi.h"

namespace game {
namespace {
constexpr float FADE_IN_SECONDS = 0.18f;
constexpr float POP_SECONDS = 0.3f;
constexpr float POP_START_SCALE = 0.88f;
} // namespace

engine::RectTransform* TarvoOverlay::closeControl() const {
    engine::RectTransform* control = _closeControl.Get();
    // A control without a TarvoButton has no waiting time and is returned as soon as it is set.
    const TarvoButton* button = control ? control->GetGameObject().GetComponent<TarvoButton>() : nullptr;
    return button && !button->IsReady() ? nullptr : control;
}

void TarvoOverlay::SetCloseControl(engine::RectTransform* control) {
    _closeControl = control;
}

engine::GameObject* TarvoOverlay::MakeRoot(const std::string& name) {
    return TarvoUi::MakeCanvas(name, Tarvo::OVERLAY_SORTING_ORDER);
}

engine::Transform& TarvoOverlay::content() const {
    if (engine::RectTransform* content = _content.Get())
        return content->GetTransform();
    return GetTransform();
}

void TarvoOverlay::MakeContent() {
    engine::RectTransform* content = TarvoUi::Fill(GetTransform(), "Content");
    content->GetGameObject().AddComponent<engine::CanvasGroup>();
    _content = content;
}

void TarvoOverlay::MakeBackdrop(const engine::Color& colour) {
    engine::RectTransform* backdrop = TarvoUi::Fill(GetTransform(), "Backdrop");
    // Open makes Content before Build runs, so the backdrop, added later, must be moved to the
    // back or it would cover the content.
    backdrop->GetTransform().SetSiblingIndex(0);
    // A hit-testable picture over the whole screen: taps stop here.
    engine::Image* image = TarvoUi::MakeImage(*backdrop, colour);
    image->raycastTarget = true;
    _backdrop = image;
    _backdropColour = colour;
}

engine::RectTransform* TarvoOverlay::MakeCard(const engine::Vec2& size, const engine::Color& colour,
                                              float radius) {
    engine::RectTransform* card = TarvoUi::MakeRect(content(), "Card", {0.5f, 0.5f}, {0, 0}, size);
    engine::RectTransform* shadow =
        TarvoUi::MakeRect(card->GetTransform(), "Shadow", {0.5f, 0.5f}, {0, -14}, size + engine::Vec2(8, 8));
    // The shadow is 8 larger in each direction, 4 a side, and its radius grows by the same 4 to
    // keep the corners parallel: a card of 900 by 640 gets a shadow of 908 by 648.
    TarvoUi::MakeImage(*shadow, {0, 0, 0, 0.35f}, engine::ImageShape::RoundedRect, radius + 4);
    engine::RectTransform* face = TarvoUi::Fill(card->GetTransform(), "Face");
    TarvoUi::MakeImage(*face, colour, engine::ImageShape::RoundedRect, radius);
    _card = card;
    return card;
}

void TarvoOverlay::Appear() {
    // Build is free to leave out the backdrop or the card, so each part is animated only if it
    // exists.
    if (engine::Image* backdrop = _backdrop.Get()) {
        backdrop->color.a = 0;
        _dim =
            engine::Tweens::Fade(*backdrop, _backdropColour.a, FADE_IN_SECONDS).SetEase(engine::Ease::Linear);
    }
    if (engine::RectTransform* content = _content.Get()) {
        auto* group = content->GetGameObject().GetComponent<engine::CanvasGroup>();
        group->SetAlpha(0);
        _fade = engine::Tweens::Fade(*group, 1, FADE_IN_SECONDS).SetEase(engine::Ease::Linear);
    }
    if (engine::RectTransform* card = _card.Get()) {
        card->GetTransform().SetLocalScale(engine::Vec3(POP_START_SCALE));
        _pop = engine::Tweens::Scale(card->GetTransform(), 1.0f, POP_SECONDS).SetEase(engine::Ease::OutBack);
    }
}

void TarvoOverlay::Update() {
    if (_closed)
        return;
    const float seconds = engine::Time::unscaledDeltaTime();
    // Added before Tick so that shownSeconds already includes this frame when the subclass reads
    // it.
    _shownSeconds += seconds;
    Tick(seconds);
}

void TarvoOverlay::Finish(bool result) {
    if (_closed)
        return;
    // Set before anything else, so that neither a second Finish nor the OnDestroy that follows can
    // report again.
    _closed = true;
    _fade.Kill();
    _dim.Kill();
    _pop.Kill();
    // Hidden at once so the closed overlay is not drawn again this frame.
    GetGameObject().SetActive(false);
    engine::GameObject::Destroy(&GetGameObject());
    // Moved to a local and called last, so the callback meets an overlay that is already closed
    // and hidden.
    if (std::function<void(bool)> onClosed = std::move(_onClosed))
        onClosed(result);
}

void TarvoOverlay::OnDestroy() {
    if (_closed)
        return;
    _closed = true;
    if (std::function<void(bool)> onClosed = std::move(_onClosed))
        onClosed(false);
}

} // namespace game
