/*
 * Runs the level-complete page as a chain in which each stage starts the next. Open resets the
 * widgets and builds the intro; the intro's completion starts the BoxWidgetDelay routine, which
 * ends in OnBoxAnimationFinished, where one of the two controls is brought in. The stages share no
 * copy of the result: they read it from WonLevel::Last(), so the win must be stored before the
 * page opens. CloseAnimation leads to Close, which stops whatever part of the chain is still
 * running. Widgets that scene data left unset are skipped, and the chain still goes on to its end.
 */
#include "game/screens/FinishPage.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/Advertisment.h"
#include "game/app/GameController.h"
#include "game/common/GameSounds.h"
#include "game/progress/WonLevel.h"
#include "game/screens/ILevelLabel.h"
#include "game/screens/PageManager.h"
#include "game/screens/RewardPage.h"
#include "game/shop/BoxProgressWidget.h"
#include "game/widgets/BootsAndBoxVisible.h"
#include "game/widgets/ShowHide.h"
#include "game/widgets/UITextController.h"
#include "game/widgets/buttons/ButtonScript.h"

namespace game {
namespace {

constexpr float INTRO_SECONDS = 0.1f;
constexpr float INTRO_REST_SECONDS = 2.0f;
constexpr float BOX_STEP_DELAY_SECONDS = 0.5f;
constexpr float BOX_SWAP_SECONDS = 0.3f;
// Passed to the Back easings of the box swap: the flat box swells before it shrinks away, and the
// 3D box grows past full size before it settles.
constexpr float BOX_SWAP_OVERSHOOT = 10;
constexpr float LABEL_FADE_SECONDS = 0.2f;
constexpr float CLOSE_SECONDS = 0.5f;
constexpr float CLOSE_BOX_SCALE = 8;
constexpr float COLOR_CHANGE_SECONDS = 1;
const engine::Color CLEAR{0, 0, 0, 0};
const engine::Color WHITE{1, 1, 1, 1};

// Accepts null, as SetAlpha and SetScale do, so callers need not check which widgets the scene has
// set.
void SetActive(engine::Component* component, bool active) {
    if (component)
        component->GetGameObject().SetActive(active);
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group)
        group->SetAlpha(alpha);
}

void SetScale(engine::Component* component, float scale) {
    if (component)
        component->GetTransform().SetLocalScale(engine::Vec3(scale));
}

// A tween of one colour property of a material that `owner` holds; it dies
// with `owner`, so it can hold the material by address (which keeps the
// getter and setter within std::function's own storage).
engine::Tween MaterialColor(engine::Material& material, const char* property, const engine::Color& end,
                            float duration, const engine::Object& owner) {
    // The property name is held as a bare pointer too, so callers must pass text that outlives the
    // tween, as the static names in FinishPage do. The owner must also keep the same material for
    // as long as the tween runs.
    engine::Material* held = &material;
    return engine::Tweens::ToColor([held, property] { return held->GetColor(property); },
                                   [held, property](engine::Color c) { held->SetColor(property, c); }, end,
                                   duration)
        .SetTarget(owner);
}

} // namespace

void FinishPage::Awake() {
    _instance = this;
    // Read here, before a close can have turned the ribbon white; read later, white could be taken
    // for its own colour. The box needs no such copy, since its starting colours are fields of the
    // page.
    if (_ribbonMaterial) {
        _ribbonToonColor = _ribbonMaterial->GetColor(ToonColorProperty);
        _ribbonIntensity = _ribbonMaterial->GetColor(IntensityProperty);
    }
    for (ShowHide* group : {_ribonReward, _ribonNotReward, _levelIndicator})
        if (group)
            group->Hide();
    // Found again at each opening and closing into the same list, which has its room from here on.
    GetGameObject().GetComponentsInChildren(_levelLabels, true);
}

void FinishPage::OnDestroy() {
    // Clears the reference only if it still points here, so a page that woke in the meantime stays
    // registered.
    if (_instance.Get() == this)
        _instance = {};
}

void FinishPage::Open() {
    // The page shows the level it was opened for until it is hidden, also
    // while it closes after the next level has been counted.
    _levelLabels.clear();
    GetGameObject().GetComponentsInChildren(_levelLabels, true);
    const WonLevel& won = WonLevel::Last();
    for (ILevelLabel* number : _levelLabels)
        number->Hold(won.level);
    _nextButtonCLicked = false;
    // A box step left from an earlier opening must not run into this one.
    _boxWidgetDelay.Stop();
    SetAlpha(_uiParent, 1);
    SetAlpha(_label, 0);
    SetAlpha(_splash, 0);
    SetActive(_splash, false);
    UITextController::VictoryPageOpen();
    if (won.box.hasBox) {
        // The reveal of a claimed box shrinks this one to nothing, so it needs its full size back
        // before the bar is shown again.
        SetScale(_box, 1);
        if (progressWidget)
            progressWidget->SetupBaseValue(won.box.from, won.box.target);
    } else {
        SetActive(progressWidget, false);
    }
    // Both controls start active but hidden, without animation; OnBoxAnimationFinished decides
    // which one appears.
    for (ButtonScript* button : {_nextLevelButton, _claimRewardButton}) {
        if (button) {
            button->GetGameObject().SetActive(true);
            button->Hide(false);
        }
    }
    SetAlpha(_3DBox, 0);
    SetActive(_3DBox, false);
    if (_back)
        _back->color = CLEAR;
    if (_levelIndicator)
        _levelIndicator->Show(true);
    // The intro's tweens run from the current values up to 1, so the zero scales and alphas have
    // to be set before it is built.
    SetScale(_topCanvasGroup, 0);
    if (_victoryText)
        _victoryText->SetLocalScale(engine::Vec3(0));
    SetAlpha(_topCanvasGroup, 0);

    // Killed before it is replaced, so that an unfinished intro cannot complete later and start a
    // second box step.
    _intro.Kill();
    _intro = engine::Sequence::Create().SetTarget(*this);
    if (_topCanvasGroup)
        _intro.Append(engine::Tweens::Scale(_topCanvasGroup->GetTransform(), 1.0f, INTRO_SECONDS)
                          .SetEase(engine::Ease::OutBack));
    if (_victoryText)
        _intro.Join(engine::Tweens::Scale(*_victoryText, 1.0f, INTRO_SECONDS).SetEase(engine::Ease::OutBack));
    if (_label)
        _intro.Join(engine::Tweens::Fade(*_label, 1, INTRO_SECONDS));
    if (_topCanvasGroup)
        _intro.Join(engine::Tweens::Fade(*_topCanvasGroup, 1, INTRO_SECONDS));
    // The intro always lasts its full time, whatever the scene left out.
    if (_intro.Duration() < INTRO_SECONDS)
        _intro.AppendInterval(INTRO_SECONDS - _intro.Duration());
    // With this rest the intro takes 0.1 + 2.0 + 0.1 = 2.2 s. The routine then waits 0.5 s more,
    // so the box step begins about 2.7 s after Open.
    _intro.AppendInterval(INTRO_REST_SECONDS);
    if (_back)
        _intro.Append(engine::Tweens::ToColor(*_back, _startColor, INTRO_SECONDS));
    else
        _intro.AppendInterval(INTRO_SECONDS);
    _intro.OnComplete([this] { _boxWidgetDelay = engine::Routines::Start(*this, BoxWidgetDelay()); });
}

engine::Routine FinishPage::BoxWidgetDelay() {
    co_await engine::WaitForSeconds{BOX_STEP_DELAY_SECONDS};
    const BoxStep& box = WonLevel::Last().box;
    if (box.hasBox) {
        // A claimed box swaps the level indicator for the reward ribbon, which waits for the
        // indicator to finish hiding so that the two don't overlap. An unfilled box keeps the
        // indicator and adds the other ribbon.
        if (box.claimed) {
            if (_levelIndicator)
                _levelIndicator->Hide([this] {
                    if (_ribonReward)
                        _ribonReward->Show();
                });
            if (_ribonNotReward)
                _ribonNotReward->Hide();
        } else {
            if (_ribonReward)
                _ribonReward->Hide();
            if (_levelIndicator)
                _levelIndicator->Show();
            if (_ribonNotReward)
                _ribonNotReward->Show();
        }
        // The next stage waits for the bar to finish moving. Without a bar it is called directly,
        // otherwise no control would ever come in.
        if (progressWidget)
            progressWidget->ShowAnimations(box.from, box.to, box.target,
                                           [this] { OnBoxAnimationFinished(); });
        else
            OnBoxAnimationFinished();
    } else {
        OnBoxAnimationFinished();
        if (_ribonReward)
            _ribonReward->Hide();
        if (_levelIndicator)
            _levelIndicator->Show();
    }
}

// Last stage of the chain. Without a claimed box the next-level control appears at once; with one,
// the claim control appears only after the flat box has been swapped for the 3D one.
void FinishPage::OnBoxAnimationFinished() {
    SetActive(_nextLevelButton, true);
    if (!WonLevel::Last().box.claimed) {
        if (_nextLevelButton)
            _nextLevelButton->AppearAnimated();
        SetActive(_claimRewardButton, false);
        return;
    }
    BootsAndBoxVisible::ShowBox();
    // Scale and colours are set while the 3D box is still inactive, so it never shows at full size
    // or in the white that an earlier CloseAnimation left on the materials.
    SetAlpha(_3DBox, 1);
    SetScale(_3DBox, 0);
    if (_boxMaterial) {
        _boxMaterial->SetColor(ToonColorProperty, _toonStartColor);
        _boxMaterial->SetColor(IntensityProperty, _emissionStartColor);
    }
    if (_ribbonMaterial) {
        _ribbonMaterial->SetColor(ToonColorProperty, _ribbonToonColor);
        _ribbonMaterial->SetColor(IntensityProperty, _ribbonIntensity);
    }
    SetActive(_3DBox, true);
    // The flat box shrinks for 0.3 s, then the 3D box grows for 0.3 s, so the claim control comes
    // in after 0.6 s. The label fades along with the second step, from 0.3 s to 0.5 s.
    auto reveal = engine::Sequence::Create().SetTarget(*this);
    if (_box)
        reveal.Append(engine::Tweens::Scale(_box->GetTransform(), 0.0f, BOX_SWAP_SECONDS)
                          .SetEase(engine::Ease::InBack, BOX_SWAP_OVERSHOOT));
    else
        reveal.AppendInterval(BOX_SWAP_SECONDS);
    if (_3DBox)
        reveal.Append(engine::Tweens::Scale(_3DBox->GetTransform(), 1.0f, BOX_SWAP_SECONDS)
                          .SetEase(engine::Ease::OutBack, BOX_SWAP_OVERSHOOT));
    else
        reveal.AppendInterval(BOX_SWAP_SECONDS);
    if (_label)
        reveal.Join(engine::Tweens::Fade(*_label, 0, LABEL_FADE_SECONDS));
    reveal.OnComplete([this] {
        if (_claimRewardButton)
            _claimRewardButton->AppearAnimated();
        SetActive(_nextLevelButton, false);
    });
}

void FinishPage::ClaimButtonClick() {
    ClaimReward(true);
}

void FinishPage::ClaimReward(bool complited) {
    if (!complited)
        return;
    // The box was claimed with the win's commit; the control opens it.
    GameSounds::Play(GameSound::BoxOpen);
    if (_claimRewardButton)
        _claimRewardButton->Hide(true);
    SetAlpha(_splash, 0);
    SetActive(_splash, true);
    PageManager::Open<RewardPage>();
}

void FinishPage::NextLevelButtonClick() {
    // Stays set until the next Open, so a double tap cannot ask for the ad or the next level
    // twice.
    if (_nextButtonCLicked)
        return;
    _nextButtonCLicked = true;
    Continue();
}

void FinishPage::Continue() {
    if (WonLevel::Last().level == 1) {
        Advertisment::ShowRateUs();
        GameController::NextLevelButtonCLick();
    } else {
        // The next level starts only when this callback runs. ContinueAction is static and touches
        // no page, so it does not matter whether this one still exists by then.
        Advertisment::AdsOnVictory(&FinishPage::ContinueAction);
    }
}

void FinishPage::ContinueAction() {
    GameController::NextLevelButtonCLick();
}

void FinishPage::DoColorChange() {
    // A static call has no page of its own, so it goes through the registered one and does nothing
    // when there is none.
    FinishPage* page = _instance.Get();
    if (page && page->_back)
        engine::Tweens::ToColor(*page->_back, page->_startColor, COLOR_CHANGE_SECONDS).SetTarget(*page);
}

void FinishPage::CloseAnimation() {
    engine::Sequence& close = RestartCloseSequence();
    // Gives the sequence its full 0.5 s even if no widget is set, so Close always follows at the
    // same moment. The tweens below are inserted at 0 and therefore run side by side within that
    // time.
    close.AppendInterval(CLOSE_SECONDS);
    if (_3DBox)
        close.Insert(0, engine::Tweens::Scale(_3DBox->GetTransform(), CLOSE_BOX_SCALE, CLOSE_SECONDS));
    // The whole box, ribbon and all, bursts into white as it grows past the
    // screen, so the page ends on the white the reward page opens with.
    for (const std::shared_ptr<engine::Material>& material : {_boxMaterial, _ribbonMaterial}) {
        if (material) {
            close.Insert(0, MaterialColor(*material, ToonColorProperty, WHITE, CLOSE_SECONDS, *this));
            close.Insert(0, MaterialColor(*material, IntensityProperty, WHITE, CLOSE_SECONDS, *this));
        }
    }
    if (_topCanvasGroup) {
        close.Insert(0, engine::Tweens::Scale(_topCanvasGroup->GetTransform(), 0.0f, CLOSE_SECONDS));
        close.Insert(0, engine::Tweens::Fade(*_topCanvasGroup, 0, CLOSE_SECONDS));
    }
    // The bar goes with the rest of the page rather than hang over the burst.
    if (engine::CanvasGroup* bar =
            progressWidget ? progressWidget->GetComponent<engine::CanvasGroup>() : nullptr)
        close.Insert(0, engine::Tweens::Fade(*bar, 0, CLOSE_SECONDS));
    close.OnComplete([this] { Close(); });
}

void FinishPage::Close() {
    // The page may be closed before the 2.2 s intro is over. Its completion would then start the
    // box step on a closed page, so both the intro and the routine are stopped first.
    _intro.Kill();
    _boxWidgetDelay.Stop();
    for (ShowHide* group : {_levelIndicator, _ribonNotReward, _ribonReward})
        if (group)
            group->Hide();
    // Collected afresh rather than reused from Open, since the labels under the page may have
    // changed. Follow undoes the Hold made there; without it the labels would stay on the finished
    // level's number.
    _levelLabels.clear();
    GetGameObject().GetComponentsInChildren(_levelLabels, true);
    for (ILevelLabel* number : _levelLabels)
        number->Follow();
    BasePage::Close();
}

// The strings are the keys by which scene data finds the fields, so renaming a member must leave
// its string as it is, including progressWidget, which has no underscore. Running state such as
// _intro and _nextButtonCLicked is left out because Open sets it up.
void FinishPage::Describe(engine::TypeBuilder<FinishPage>& type) {
    type.template Inherit<BasePage>()
        .Field("_uiParent", &FinishPage::_uiParent)
        .Field("_back", &FinishPage::_back)
        .Field("_victoryText", &FinishPage::_victoryText)
        .Field("_nextLevelButton", &FinishPage::_nextLevelButton)
        .Field("_claimRewardButton", &FinishPage::_claimRewardButton)
        .Field("_box", &FinishPage::_box)
        .Field("_label", &FinishPage::_label)
        .Field("_topCanvasGroup", &FinishPage::_topCanvasGroup)
        .Field("_3DBox", &FinishPage::_3DBox)
        .Field("_splash", &FinishPage::_splash)
        .Field("progressWidget", &FinishPage::progressWidget)
        .Field("_startColor", &FinishPage::_startColor)
        .Field("_boxMaterial", &FinishPage::_boxMaterial)
        .Field("_toonStartColor", &FinishPage::_toonStartColor)
        .Field("_emissionStartColor", &FinishPage::_emissionStartColor)
        .Field("_ribbonMaterial", &FinishPage::_ribbonMaterial)
        .Field("_ribonReward", &FinishPage::_ribonReward)
        .Field("_ribonNotReward", &FinishPage::_ribonNotReward)
        .Field("_levelIndicator", &FinishPage::_levelIndicator);
}

} // namespace game
