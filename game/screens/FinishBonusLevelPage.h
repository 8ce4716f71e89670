#pragma once

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/screens/BasePage.h"

#include <functional>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Image;
} // namespace engine

namespace game {

class ButtonScript;
class CollectedCrystalIndicator;
class FlyController;

// The end screen of a bonus level. It shows the crystals collected on the
// level (stored with the win already) and offers two ways to take them: the
// x5 control plays a rewarded video and, when it was watched, stores the
// extra four times at once, then counts the collected crystals up to five
// times as many; the plain claim control, which comes into view a second
// later, takes them as they are. The crystals then fly into the counter and
// the page moves on as the finish page does. Opened by the game flow when a
// bonus level is finished.
class FinishBonusLevelPage : public BasePage {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<FinishBonusLevelPage>& type);
    void Open() override;

    // Bound to the plain claim control: flies the level's crystals in once.
    void ClaimButtonClick();
    // Bound to the x5 control: asks for the rewarded video once per claim.
    void ClaimX5ButtonClick();

    // True once a claim is under way; both controls ignore clicks meanwhile.
    bool IsClaiming() const { return _closedAnimation; }

    // Scene data.
    float _flocePause = 0.5f;
    engine::Transform* _gemStart = nullptr;
    engine::Transform* _gemFinish = nullptr;
    FlyController* _flyController = nullptr;
    ButtonScript* _claimButton = nullptr;
    ButtonScript* _claimX5Button = nullptr;
    engine::Image* _back = nullptr;
    engine::CanvasGroup* _uiParent = nullptr;
    engine::CanvasGroup* _victoryBack = nullptr;
    float _topPanelShowDuration = 0.1f;
    float _middlePanelShowDuration = 0.1f;
    float _downPanelShowDuration = 0.1f;
    engine::Transform* _text3D = nullptr;
    engine::Transform* _bonusPanel = nullptr;
    engine::CanvasGroup* _middlePanel = nullptr;
    engine::CanvasGroup* _downPanel = nullptr;
    CollectedCrystalIndicator* _collectedCrystalIndicator = nullptr;
    engine::Color _startColor{0, 0, 0, 0.6f};

protected:
    void CloseAnimation() override;
    void Close() override;

private:
    void Show();
    void ShowButton();
    engine::Routine DelaySHowClaimButton();
    void HideButtons();
    void ShowedReward(bool isShow);
    void BonusCrystalvalueChanged(int i);
    void FlyGems(int countGames, std::function<void()> onComplete);
    void ClaimCrystalsFlyGemsCallBack();
    void NextLevel();
    void CloseButton();

    engine::Sequence _openSequence;
    engine::Tween _countUp;
    bool _closedAnimation = false;
    engine::RoutineHandle _showClaimButton;
    // The crystals the page shows as collected (five times as many after the video).
    int _shownCrystals = 0;
};

} // namespace game
