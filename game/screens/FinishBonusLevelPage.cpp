/*
 * Runs the page shown after a bonus level, where the player takes the collected crystals as they
 * are or multiplies them by watching a video. Open resets the parts and Show plays them in, ending
 * with the two claim buttons. Either claim closes a shared latch, hides the buttons, flies the
 * crystals and then asks the game flow for the next page. The plain claim only shows crystals
 * already stored, while the video claim stores its extra before any of its animation starts.
 */
#include "game/screens/FinishBonusLevelPage.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/Advertisment.h"
#include "game/app/GameController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/WonLevel.h"
#include "game/shop/CollectedCrystalIndicator.h"
#include "game/widgets/UITextController.h"
#include "game/widgets/buttons/ButtonScript.h"
#include "game/widgets/fly/CrystalPayout.h"
#include "game/widgets/fly/FlyController.h"

#include <algorithm>

namespace game {
namespace {

constexpr float BACK_SECONDS = 0.2f;
constexpr float VICTORY_BACK_SECONDS = 0.5f;
constexpr float CLAIM_BUTTON_DELAY_SECONDS = 1;
constexpr float COUNT_UP_SECONDS = 1;
constexpr int BONUS_MULTIPLIER = 5;
const engine::Color CLEAR{0, 0, 0, 0};
const engine::Vec3 PANEL_START_SCALE(0.01f);

} // namespace

// The page object is reused for the whole run, so each opening has to undo what the last visit
// left behind: a spent latch, a running count-up, visible panels and buttons.
void FinishBonusLevelPage::Open() {
    // This is the claim latch, whatever its name suggests: both click handlers set it and refuse
    // to run while it is set, and the delayed plain button checks it before appearing.
    _closedAnimation = false;
    _countUp.Kill();
    if (_text3D)
        _text3D->SetLocalScale(engine::Vec3(0));
    if (_bonusPanel)
        _bonusPanel->SetLocalScale(PANEL_START_SCALE);
    for (ButtonScript* button : {_claimButton, _claimX5Button})
        if (button)
            button->Hide(false);
    if (_uiParent)
        _uiParent->SetAlpha(1);
    if (_victoryBack)
        _victoryBack->SetAlpha(0);
    // The backdrop starts fully transparent; _startColor is the colour that Show fades it to.
    if (_back)
        _back->color = CLEAR;
    // A working copy for display: the count-up changes it, while the remembered win stays as it
    // was.
    _shownCrystals = WonLevel::Last().crystals;
    if (_collectedCrystalIndicator)
        _collectedCrystalIndicator->SetValue(_shownCrystals);
    UITextController::VictoryPageOpen();
    Show();
}

void FinishBonusLevelPage::Show() {
    // A sequence left from an earlier opening could still reach its callback and bring the buttons
    // in a second time.
    _openSequence.Kill();
    if (_downPanel)
        _downPanel->SetAlpha(0);
    if (_middlePanel)
        _middlePanel->SetAlpha(0);
    _openSequence = engine::Sequence::Create().SetTarget(*this).SetEase(engine::Ease::OutBack);
    // Each step keeps its length when the scene leaves a part out, so the
    // controls always come in at the same moment.
    if (_back)
        _openSequence.Append(engine::Tweens::ToColor(*_back, _startColor, BACK_SECONDS));
    else
        _openSequence.AppendInterval(BACK_SECONDS);
    if (_victoryBack)
        _openSequence.Join(engine::Tweens::Fade(*_victoryBack, 1, VICTORY_BACK_SECONDS));
    if (_text3D)
        _openSequence.Append(engine::Tweens::Scale(*_text3D, 1.0f, _topPanelShowDuration));
    else
        _openSequence.AppendInterval(_topPanelShowDuration);
    if (_bonusPanel)
        _openSequence.Join(engine::Tweens::Scale(*_bonusPanel, 1.0f, _topPanelShowDuration));
    // The buttons are called in as soon as the middle panel is done, without waiting for the lower
    // panel that fades in after it.
    if (_middlePanel)
        _openSequence.Append(
            engine::Tweens::Fade(*_middlePanel, 1, _middlePanelShowDuration).OnComplete([this] {
                ShowButton();
            }));
    else
        _openSequence.AppendInterval(_middlePanelShowDuration).AppendCallback([this] { ShowButton(); });
    if (_downPanel)
        _openSequence.Append(engine::Tweens::Fade(*_downPanel, 1, _downPanelShowDuration));
    else
        _openSequence.AppendInterval(_downPanelShowDuration);
}

// The video button comes in first and the plain one a second later. Stopping the earlier routine
// leaves at most one delayed appearance pending.
void FinishBonusLevelPage::ShowButton() {
    if (_claimX5Button)
        _claimX5Button->AppearAnimated();
    _showClaimButton.Stop();
    _showClaimButton = engine::Routines::Start(*this, DelaySHowClaimButton());
}

engine::Routine FinishBonusLevelPage::DelaySHowClaimButton() {
    co_await engine::WaitForSeconds{CLAIM_BUTTON_DELAY_SECONDS};
    // A claim that began before the plain control came in keeps it away.
    if (_claimButton && !_closedAnimation)
        _claimButton->AppearAnimated();
}

void FinishBonusLevelPage::ClaimButtonClick() {
    if (_closedAnimation)
        return;
    _closedAnimation = true;
    HideButtons();
    // The level's crystals were stored when it was won; the flight shows them.
    if (_shownCrystals <= 0) {
        // With nothing collected there is nothing to fly, so the page moves on at once.
        CloseButton();
        return;
    }
    FlyGems(_shownCrystals, [this] { ClaimCrystalsFlyGemsCallBack(); });
}

void FinishBonusLevelPage::ClaimX5ButtonClick() {
    if (_closedAnimation)
        return;
    // Set before the video is requested, so a second tap cannot start another claim while the
    // answer is awaited.
    _closedAnimation = true;
    // The answer may arrive after the page has been destroyed; the Ref then gives null and the
    // callback does nothing.
    Advertisment::AdsOnBonusCrystalsClaim([self = engine::Ref<FinishBonusLevelPage>(this)](bool isShow) {
        if (FinishBonusLevelPage* page = self.Get())
            page->ShowedReward(isShow);
    });
}

void FinishBonusLevelPage::ShowedReward(bool isShow) {
    if (!isShow) {
        // Without a shown video nothing is paid, and the latch opens again so that a claim can
        // still be made.
        _closedAnimation = false;
        return;
    }
    HideButtons();
    const int collected = _shownCrystals;
    // A watched video never goes unrewarded: with nothing collected it
    // grants five crystals, flown like any payout.
    const int total = collected <= 0 ? BONUS_MULTIPLIER : collected * BONUS_MULTIPLIER;
    // The level paid its crystals once when it was won; the video's extra is
    // stored the moment it was earned, whole, and the count-up and the
    // flight only show it.
    {
        engine::PlayerStorage::Transaction video;
        engine::Log::InfoF("Progress: {} crystals for the bonus video", total - std::max(collected, 0));
        // Only the difference is added, since the collected part was stored with the win. With 12
        // collected, total is 60 and 48 are added here; with 0 collected, total is 5 and all 5 are
        // added.
        PlayerData::AddCrystalsHeldBack(total - std::max(collected, 0));
    }
    // The counter jumps straight to the five granted crystals and the flight starts without a
    // count-up.
    if (collected <= 0) {
        BonusCrystalvalueChanged(total);
        FlyGems(total, [this] { NextLevel(); });
        return;
    }
    // Runs the counter from the collected amount to the total, for example from 12 to 60, within a
    // second. By the time OnComplete runs, _shownCrystals has reached the total, so the flight
    // shows the full sum.
    _countUp =
        engine::Tween::To([this] { return _shownCrystals; },
                          [this](int value) { BonusCrystalvalueChanged(value); }, total, COUNT_UP_SECONDS)
            .SetTarget(*this)
            .OnComplete([this] { FlyGems(_shownCrystals, [this] { NextLevel(); }); });
}

void FinishBonusLevelPage::BonusCrystalvalueChanged(int i) {
    _shownCrystals = i;
    if (_collectedCrystalIndicator)
        _collectedCrystalIndicator->SetValue(i);
}

// Empties the visible counter as the crystals leave it but keeps _shownCrystals. The page moves on
// only through onComplete, so each caller has to pass a callback that leads to CloseButton.
void FinishBonusLevelPage::FlyGems(int countGames, std::function<void()> onComplete) {
    if (_collectedCrystalIndicator)
        _collectedCrystalIndicator->SetValue(0);
    CrystalPayout::ShowPaid(_flyController, countGames, _gemStart, _gemFinish, std::move(onComplete));
}

void FinishBonusLevelPage::HideButtons() {
    for (ButtonScript* button : {_claimButton, _claimX5Button})
        if (button)
            button->Hide(true);
}

void FinishBonusLevelPage::ClaimCrystalsFlyGemsCallBack() {
    CloseButton();
}

void FinishBonusLevelPage::NextLevel() {
    CloseButton();
}

void FinishBonusLevelPage::CloseButton() {
    // Leaves exactly as the finish page does: the game flow opens the next
    // page itself (the chest room first when every key is held).
    GameController::NextLevelButtonCLick();
}

void FinishBonusLevelPage::CloseAnimation() {
    FadeOutAndClose(_uiParent, _back, _flocePause);
}

// Stops the delayed button first, so it cannot appear on a page already hidden. The base call
// comes last because it runs the callback that may open the next page.
void FinishBonusLevelPage::Close() {
    _showClaimButton.Stop();
    BasePage::Close();
}

// The strings are the names that scene data uses, so a member can be renamed freely as long as its
// string stays the same.
void FinishBonusLevelPage::Describe(engine::TypeBuilder<FinishBonusLevelPage>& type) {
    type.template Inherit<BasePage>()
        .Field("_flocePause", &FinishBonusLevelPage::_flocePause)
        .Field("_gemStart", &FinishBonusLevelPage::_gemStart)
        .Field("_gemFinish", &FinishBonusLevelPage::_gemFinish)
        .Field("_flyController", &FinishBonusLevelPage::_flyController)
        .Field("_claimButton", &FinishBonusLevelPage::_claimButton)
        .Field("_claimX5Button", &FinishBonusLevelPage::_claimX5Button)
        .Field("_back", &FinishBonusLevelPage::_back)
        .Field("_uiParent", &FinishBonusLevelPage::_uiParent)
        .Field("_victoryBack", &FinishBonusLevelPage::_victoryBack)
        .Field("_topPanelShowDuration", &FinishBonusLevelPage::_topPanelShowDuration)
        .Field("_middlePanelShowDuration", &FinishBonusLevelPage::_middlePanelShowDuration)
        .Field("_downPanelShowDuration", &FinishBonusLevelPage::_downPanelShowDuration)
        .Field("_text3D", &FinishBonusLevelPage::_text3D)
        .Field("_bonusPanel", &FinishBonusLevelPage::_bonusPanel)
        .Field("_middlePanel", &FinishBonusLevelPage::_middlePanel)
        .Field("_downPanel", &FinishBonusLevelPage::_downPanel)
        .Field("_collectedCrystalIndicator", &FinishBonusLevelPage::_collectedCrystalIndicator)
        .Field("_startColor", &FinishBonusLevelPage::_startColor);
}

} // namespace game
