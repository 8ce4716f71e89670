#pragma once

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Sequence.h"
#include "game/screens/BasePage.h"
#include "game/screens/IStartPage.h"

#include <functional>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
} // namespace engine

namespace game {

class ButtonScript;
class TapAndReleaseAnimator;

// The in-game screen and the start page. Before play it shows the title and
// the hand hint, and the first accepted tap on its start control starts play
// and brings in the game-info face (level number, progress bar, counters).
// Opened while a game runs (after a revive) it shows the game-info face at
// once. It owns the input lock while open: closing it locks input, starting
// play unlocks it. The title's controls (start, shop, garage) come in only once the
// title has appeared and the camera has come to rest on the level, so taps
// meant for the page before never start play during the camera's swoop.
class GamePage : public BasePage, public IStartPage {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<GamePage>& type);
    void Awake() override;
    void OnDestroy() override;
    void Open() override;

    // Bound to the page's start control: starts play on the first accepted tap.
    void OnStartGameClicked();
    void ShowLogo(std::function<void()> onComplete = nullptr);
    void HideLogo(std::function<void()> onComplete = nullptr);
    void ShowInfoRoot(std::function<void()> onComplete = nullptr);
    void HideInfoRoot(std::function<void()> onComplete = nullptr);

    // True during the first 0.5 s after the page was created: taps are ignored.
    bool IsNeedWait() const { return _isNeedWait; }

    // Scene data.
    engine::GameObject* _topPanelDefault = nullptr;
    engine::GameObject* _levelIndicatorDefault = nullptr;
    TapAndReleaseAnimator* _tapAndReleaseAnimator = nullptr;
    engine::CanvasGroup* _logo = nullptr;
    engine::CanvasGroup* _gameInfoRoot = nullptr;
    // The title face's controls: the start area, the shop and the garage.
    ButtonScript* _startButton = nullptr;
    ButtonScript* _shopButton = nullptr;
    ButtonScript* _garageButton = nullptr;

protected:
    void CloseAnimation() override;
    void Close() override;

private:
    void OpenWithStartedGame();
    void IsBonusLevelSpawnedEvent(bool isBonusLevel);
    void ShowHint(bool show);
    engine::Routine WaitAfterCreation();
    // Brings the title's controls in once the camera is at rest.
    engine::Routine BringInControls();
    void RunAfterSequence();

    engine::Sequence _sequence;
    // What runs once _sequence has hidden its part. Kept here rather than in
    // the sequence's callback, which then captures only the page and fits in
    // the callback's own storage instead of a heap block.
    std::function<void()> _afterSequence;
    bool _isNeedWait = false;
    bool _startGameClicked = false;
    engine::ScopedConnection _bonusLevelSpawned;
    engine::RoutineHandle _bringInControls;
};

} // namespace game
