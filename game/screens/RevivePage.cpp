/*
 * Runs the revive offer from opening to one of two outcomes. Open() resets the page and starts
 * three independent timelines: the panels fading in, the late arrival of the decline control, and
 * the countdown. Two flags settle what may happen next: _videoRequested blocks declining while an
 * answer about the video is awaited, and _noThanksButtonClick makes a decline final. A watched
 * video revives the run and switches to GamePage; a decline pays out the collected crystals and
 * then reports the run as finished.
 */
#include "game/screens/RevivePage.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/Advertisment.h"
#include "game/app/GameController.h"
#include "game/common/ApplicationObserver.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/PlayerData.h"
#include "game/screens/GamePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/ReviveTimer.h"
#include "game/shop/CollectedCrystalIndicator.h"
#include "game/widgets/buttons/AdsButton.h"
#include "game/widgets/fly/CrystalPayout.h"
#include "game/widgets/fly/FlyController.h"

namespace game {
namespace {

constexpr float BACK_SECONDS = 0.2f;
// The decline control comes late: 3 s of delay and 3 s of fade bring it fully in about 6 s after
// opening, which leaves some 4 s of the default 10 s countdown.
constexpr float NO_THANKS_DELAY_SECONDS = 3;
constexpr float NO_THANKS_FADE_SECONDS = 3;
const engine::Color CLEAR{0, 0, 0, 0};

} // namespace

void RevivePage::Open() {
    _noThanksButtonClick = false;
    _videoRequested = false;
    if (_back)
        _back->color = CLEAR;
    if (_uiParent)
        _uiParent->SetAlpha(1);
    if (_collectedCrystalIndicator)
        _collectedCrystalIndicator->SetValue(CrystalPickaper::CountGemsPickaped());
    if (_reviveButton) {
        _reviveButton->GetGameObject().SetActive(true);
        _reviveButton->Hide(false);
    }
    if (_noThanks)
        _noThanks->SetAlpha(0);
    // Input stays locked for as long as the page is open; Close() releases it.
    ApplicationObserver::LockInput = true;
    if (_reviveButton)
        _reviveButton->AppearAnimated();
    // The routine of an earlier opening must stop before a new one starts, or both would drive the
    // alpha of the same control.
    CheckStopWaitSHowNoThanks();
    _waitShowNoShanks = engine::Routines::Start(*this, WaitShowNoThanks());
    // The end of the countdown goes through the same method as a tap on the decline control, so
    // the same flags guard both.
    if (_reviveTimer)
        _reviveTimer->StartTimer(_reviveTime, [this] { NoThanksButtonCLick(); });
    Show();
}

// Fades in the background and then the three panels, one after another. A missing part is replaced
// by an interval of the same length, so the others keep their times: with the default durations
// _downPanel starts at 0.4 s (0.2 + 0.1 + 0.1) whether or not _middlePanel is set. The previous
// sequence is killed first so that it cannot go on changing the same alphas.
void RevivePage::Show() {
    _openSequence.Kill();
    for (engine::CanvasGroup* panel : {_topPanel, _middlePanel, _downPanel})
        if (panel)
            panel->SetAlpha(0);
    _openSequence = engine::Sequence::Create().SetTarget(*this);
    if (_back)
        _openSequence.Append(engine::Tweens::ToColor(*_back, _startColor, BACK_SECONDS));
    else
        _openSequence.AppendInterval(BACK_SECONDS);
    const std::pair<engine::CanvasGroup*, float> panels[] = {
        {_topPanel, _topPanelShowDuration},
        {_middlePanel, _middlePanelShowDuration},
        {_downPanel, _downPanelShowDuration},
    };
    for (const auto& [panel, duration] : panels) {
        if (panel)
            _openSequence.Append(engine::Tweens::Fade(*panel, 1, duration));
        else
            _openSequence.AppendInterval(duration);
    }
}

engine::Routine RevivePage::WaitShowNoThanks() {
    return ShowLater(_noThanks, NO_THANKS_DELAY_SECONDS, NO_THANKS_FADE_SECONDS);
}

// Besides preparing a new opening, this runs once the player's choice is made and on closing, so
// that the delayed routine cannot bring the decline control back.
void RevivePage::CheckStopWaitSHowNoThanks() {
    _waitShowNoShanks.Stop();
    if (_noThanks) {
        _noThanks->SetAlpha(0);
        _noThanks->GetGameObject().SetActive(false);
    }
}

void RevivePage::ReviveButtonClick() {
    if (_noThanksButtonClick || _videoRequested)
        return;
    // The countdown holds while the video plays, so a player who watches it to
    // the end is never declined meanwhile; a video that is not watched lets it
    // go on from where it stood.
    _videoRequested = true;
    if (_reviveTimer)
        _reviveTimer->PauseTimer();
    // The answer may come after the page is gone, so the callback holds a Ref and tests it.
    // _videoRequested is set before this call, so even an answer given during the call clears it
    // properly.
    Advertisment::AdsOnReviveClaim([self = engine::Ref<RevivePage>(this)](bool isShown) {
        if (RevivePage* page = self.Get())
            page->ShowSkipReward(isShown);
    });
}

void RevivePage::ShowSkipReward(bool isShown) {
    // Clearing the flag first makes both controls work again when the video was not watched: the
    // player can ask once more or decline.
    _videoRequested = false;
    if (_noThanksButtonClick)
        return;
    if (!isShown) {
        if (_reviveTimer)
            _reviveTimer->ResumeTimer();
        return;
    }
    HideButtons();
    // The revive comes before the page switch because GamePage shows its game-info face at once
    // only if a game is running when it opens.
    GameController::Revive();
    PageManager::Open<GamePage>();
}

void RevivePage::HideButtons() {
    if (_reviveButton)
        _reviveButton->Hide(true);
    CheckStopWaitSHowNoThanks();
}

void RevivePage::NoThanksButtonCLick() {
    // A decline counts once per opening, and not while a video is pending, so a tap and the end of
    // the countdown cannot both finish the run.
    if (_noThanksButtonClick || _videoRequested)
        return;
    HideButtons();
    _noThanksButtonClick = true;
    Advertisment::ReviveSkip(PlayerData::AnalyticsLevelIndex());
    const int count = CrystalPickaper::CountGemsPickaped();
    // With no crystals there is nothing to fly, so the run ends at once; otherwise the payout
    // receives the ending as its callback.
    if (count <= 0) {
        GameController::FinishedNoRevive();
        return;
    }
    // The indicator drops to zero as its crystals leave; the payout uses the count read above, not
    // the indicator.
    if (_collectedCrystalIndicator)
        _collectedCrystalIndicator->SetValue(0);
    CrystalPayout::FlyGems(_flyController, count, _gemStart, _gemFinish,
                           [] { GameController::FinishedNoRevive(); });
}

void RevivePage::CloseAnimation() {
    FadeOutAndClose(_uiParent, _back, _flocePause);
}

void RevivePage::Close() {
    ApplicationObserver::LockInput = false;
    CheckStopWaitSHowNoThanks();
    // After a revive _noThanksButtonClick is still false, so a countdown left alive could pass the
    // check in NoThanksButtonCLick() and decline the run that has just been resumed.
    if (_reviveTimer)
        _reviveTimer->StopTimer();
    BasePage::Close();
}

void RevivePage::Describe(engine::TypeBuilder<RevivePage>& type) {
    type.template Inherit<BasePage>()
        .Field("_flocePause", &RevivePage::_flocePause)
        .Field("_gemStart", &RevivePage::_gemStart)
        .Field("_gemFinish", &RevivePage::_gemFinish)
        .Field("_flyController", &RevivePage::_flyController)
        .Field("_uiParent", &RevivePage::_uiParent)
        .Field("_back", &RevivePage::_back)
        .Field("_topPanelShowDuration", &RevivePage::_topPanelShowDuration)
        .Field("_middlePanelShowDuration", &RevivePage::_middlePanelShowDuration)
        .Field("_downPanelShowDuration", &RevivePage::_downPanelShowDuration)
        .Field("_topPanel", &RevivePage::_topPanel)
        .Field("_middlePanel", &RevivePage::_middlePanel)
        .Field("_downPanel", &RevivePage::_downPanel)
        .Field("_collectedCrystalIndicator", &RevivePage::_collectedCrystalIndicator)
        .Field("_reviveTime", &RevivePage::_reviveTime)
        .Field("_reviveButton", &RevivePage::_reviveButton)
        .Field("_noThanks", &RevivePage::_noThanks)
        .Field("_reviveTimer", &RevivePage::_reviveTimer)
        .Field("_startColor", &RevivePage::_startColor);
}

} // namespace game
