/*
 * Plays the defeat screen as a chain of tweens in which each step starts the next through its
 * completion callback. The handler connected to Wheel::Died only stores the kind of death, and
 * Open() reads it later for the hint, so the death must be reported before the page opens. Open()
 * first puts the animated parts back to their hidden start, which lets the same page be shown
 * again after a replay.
 */
#include "game/screens/LoosePage.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/GameController.h"
#include "game/wheel/Wheel.h"
#include "game/wheel/WheelCollisions.h"
#include "game/widgets/UITextController.h"
#include "game/widgets/buttons/ButtonScript.h"

#include <algorithm>

namespace game {
namespace {

// Length of each of the three entrance steps: with all parts present the continue control gets its
// AppearAnimated() call about 1.5 s after opening (0.5 + 0.5 + 0.5).
constexpr float STEP_SECONDS = 0.5f;
constexpr float QUICK_FADE_SECONDS = 0.1f;
constexpr float CLOSE_SECONDS = 0.25f;
const engine::Color CLEAR{0, 0, 0, 0};

// Calling an empty std::function throws, and the Show methods default to an empty one, hence the
// test.
void RunIfSet(const std::function<void()>& callback) {
    if (callback)
        callback();
}

} // namespace

void LoosePage::Awake() {
    // The hint shows one of three texts; its label has room for the longest.
    if (_hint)
        _hint->ReserveText(std::max({_redLightHint.size(), _spikesHint.size(), _killerHint.size()}));
    _wheelDied = engine::Connect(Wheel::Died, [this](Wheel& wheel) {
        // A death without a collisions component or a recorded killer counts as Killer, so the
        // hint falls back to the general text.
        engine::GameObject* killer = wheel.Collisions() ? wheel.Collisions()->LastKiller() : nullptr;
        _lastDeath = killer ? HazardKindOf(*killer) : HazardKind::Killer;
    });
}

void LoosePage::OnDestroy() {
    // The handler captures this page, so it must not stay connected once the page is gone.
    _wheelDied.Disconnect();
}

void LoosePage::Open() {
    _nextButtonCLicked = false;
    if (_uiParent)
        _uiParent->SetAlpha(1);
    if (_hint)
        _hint->SetText(_lastDeath == HazardKind::RedLight ? _redLightHint
                       : _lastDeath == HazardKind::Spikes ? _spikesHint
                                                          : _killerHint);
    UITextController::DefeatPageOpen();
    HideAll();
    ShowBack([this] {
        ShowDefeatTextGroup([this] {
            ShowTabToContinueButton([this] {
                if (_tryAgainButton)
                    _tryAgainButton->AppearAnimated();
            });
        });
    });
}

void LoosePage::HideAll() {
    for (engine::CanvasGroup* group : {_defeatTextGroup, _tapToContinue}) {
        if (group) {
            group->SetAlpha(0);
            group->GetGameObject().SetActive(false);
        }
    }
    if (_back)
        _back->color = CLEAR;
    if (_tryAgainButton) {
        _tryAgainButton->GetGameObject().SetActive(true);
        _tryAgainButton->Hide(false);
    }
}

void LoosePage::ShowBack(std::function<void()> onComplete) {
    if (_label)
        _label->SetAlpha(0);
    if (_defeatText) {
        _defeatText->SetLocalScale(engine::Vec3(0));
        auto title =
            engine::Sequence::Create()
                .Append(
                    engine::Tweens::Scale(*_defeatText, 1.0f, STEP_SECONDS).SetEase(engine::Ease::InOutBack))
                .SetTarget(*this);
        if (_label)
            title.Join(engine::Tweens::Fade(*_label, 1, STEP_SECONDS));
    }
    // Without a background nothing times this step, so the next group starts at once, while the
    // title may still be growing.
    if (!_back) {
        RunIfSet(onComplete);
        return;
    }
    // The background's colour animation paces the next step.
    _back->color = CLEAR;
    engine::Tweens::ToColor(*_back, _startColor, STEP_SECONDS)
        .SetTarget(*this)
        .OnComplete(std::move(onComplete));
}

// Activates the group and grows it from nothing to full size. The joined fade ends after 0.1 s,
// while the scale still runs, and the sequence completes with the longer tween, at 0.5 s. A
// missing group still runs its callback; otherwise the chain would stop there and the continue
// control would not appear.
void LoosePage::GrowIn(engine::CanvasGroup* group, std::function<void()> onComplete) {
    if (!group) {
        RunIfSet(onComplete);
        return;
    }
    group->GetGameObject().SetActive(true);
    group->GetTransform().SetLocalScale(engine::Vec3(0));
    engine::Sequence::Create()
        .Append(
            engine::Tweens::Scale(group->GetTransform(), 1.0f, STEP_SECONDS).SetEase(engine::Ease::InOutBack))
        .Join(engine::Tweens::Fade(*group, 1, QUICK_FADE_SECONDS))
        .SetTarget(*this)
        .OnComplete(std::move(onComplete));
}

void LoosePage::ShowDefeatTextGroup(std::function<void()> onComplete) {
    GrowIn(_defeatTextGroup, std::move(onComplete));
}

void LoosePage::ShowTabToContinueButton(std::function<void()> onComplete) {
    GrowIn(_tapToContinue, std::move(onComplete));
}

void LoosePage::RestartLevelButtonCLick() {
    // Further taps are dropped until Open() or Close() clears the flag, so one opening asks for
    // one restart.
    if (_nextButtonCLicked)
        return;
    _nextButtonCLicked = true;
    GameController::RestartLevel();
}

void LoosePage::CloseAnimation() {
    // The content stays fully visible until the canvas goes off.
    engine::Sequence& close = RestartCloseSequence();
    // Open() has already set this alpha to 1, so the fade changes nothing on screen and serves as
    // a 0.25 s timer for Close(); the interval does the same job without _uiParent.
    if (_uiParent)
        close.Append(engine::Tweens::Fade(*_uiParent, 1, CLOSE_SECONDS).OnComplete([this] { Close(); }));
    else
        close.AppendInterval(CLOSE_SECONDS).AppendCallback([this] { Close(); });
    if (_back)
        close.Append(engine::Tweens::ToColor(*_back, _endColor, CLOSE_SECONDS));
}

void LoosePage::Close() {
    _nextButtonCLicked = false;
    BasePage::Close();
}

void LoosePage::Describe(engine::TypeBuilder<LoosePage>& type) {
    type.template Inherit<BasePage>()
        .Field("_uiParent", &LoosePage::_uiParent)
        .Field("_defeatText", &LoosePage::_defeatText)
        .Field("_back", &LoosePage::_back)
        .Field("_defeatTextGroup", &LoosePage::_defeatTextGroup)
        .Field("_tapToContinue", &LoosePage::_tapToContinue)
        .Field("_startColor", &LoosePage::_startColor)
        .Field("_endColor", &LoosePage::_endColor)
        .Field("_label", &LoosePage::_label)
        .Field("_tryAgainButton", &LoosePage::_tryAgainButton)
        .Field("_hint", &LoosePage::_hint)
        .Field("_redLightHint", &LoosePage::_redLightHint)
        .Field("_spikesHint", &LoosePage::_spikesHint)
        .Field("_killerHint", &LoosePage::_killerHint);
}

} // namespace game
