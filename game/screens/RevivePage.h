#pragma once

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Sequence.h"
#include "game/screens/BasePage.h"

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Image;
} // namespace engine

namespace game {

class AdsButton;
class CollectedCrystalIndicator;
class FlyController;
class ReviveTimer;

// The revive offer of a killed wheel, with a countdown: the player may watch
// a rewarded video to go on with the same run, or decline (with the decline
// control, or by letting the countdown run out); declining flies the crystals
// collected in the run into the crystal counter and ends the run on the
// defeat screen. Opened by a flow that offers a revive while play is started.
class RevivePage : public BasePage {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<RevivePage>& type);
    void Open() override;

    // Bound to the revive control: asks for the rewarded video.
    void ReviveButtonClick();
    // Bound to the decline control, and run when the countdown ends: declines once.
    void NoThanksButtonCLick();

    // Scene data.
    float _flocePause = 0.5f;
    engine::Transform* _gemStart = nullptr;
    engine::Transform* _gemFinish = nullptr;
    FlyController* _flyController = nullptr;
    engine::CanvasGroup* _uiParent = nullptr;
    engine::Image* _back = nullptr;
    float _topPanelShowDuration = 0.1f;
    float _middlePanelShowDuration = 0.1f;
    float _downPanelShowDuration = 0.1f;
    engine::CanvasGroup* _topPanel = nullptr;
    engine::CanvasGroup* _middlePanel = nullptr;
    engine::CanvasGroup* _downPanel = nullptr;
    CollectedCrystalIndicator* _collectedCrystalIndicator = nullptr;
    float _reviveTime = 10;
    AdsButton* _reviveButton = nullptr;
    engine::CanvasGroup* _noThanks = nullptr;
    ReviveTimer* _reviveTimer = nullptr;
    engine::Color _startColor{0, 0, 0, 0.6f};

protected:
    void CloseAnimation() override;
    void Close() override;

private:
    void Show();
    void ShowSkipReward(bool isShown);
    void HideButtons();
    void CheckStopWaitSHowNoThanks();
    engine::Routine WaitShowNoThanks();

    engine::Sequence _openSequence;
    engine::RoutineHandle _waitShowNoShanks;
    bool _noThanksButtonClick = false;
    bool _videoRequested = false;
};

} // namespace game
