#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Sequence.h"
#include "game/screens/BasePage.h"

#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class CanvasGroup;
class Image;
} // namespace engine

namespace game {

class ButtonScript;
class ChestRoomItem;
class ChestRoomListItems;
class CountKeysIndicator;

// The chest room: nine closed chests, one key per chest. One chest holds the
// main prize (shown at the top: a reward or a crystal amount), the others
// small crystal amounts. When the keys run out with chests still closed the
// page offers three keys for a rewarded video and, a little later, a
// no-thanks control; when every chest is open a next control. Both leave for
// the next level, which the game flow builds then, so a kind won here leads
// it. Opened when the player moves on past a won level holding
// three keys; each opening draws new prizes.
class ChestRoomPage : public BasePage {
public:
    // Raised when the page closes; every chest clears its prize and shuts.
    static inline engine::Event<> ChestRoomClose;

    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ChestRoomPage>& type);
    void Awake() override;
    void OnDestroy() override;
    void Open() override;

    // The panels fade in one after the other; the chests pop in with the middle one.
    void Show();
    // The chests pop in one by one in a random order.
    void ShowChests();
    // Draws the prizes: the main prize, the main chest, every chest's amount.
    void UpdateReward();
    // With no keys left: the key offer while chests are closed, else the next control.
    void CountKeysChanged(int countKeys);
    // A chest is still closed.
    bool IsCanAddKeys();
    void CheckStopWaitSHowNoThanks();
    engine::Routine WaitShowNoThanks();
    // Bound to the key offer: asks for the rewarded video.
    void InterstitialFreeKeysClick();
    // The video's answer: when it was shown, three keys.
    void ClaimKeys(bool isShown);
    // Bound to the no-thanks and the next controls: on to the next level,
    // through the reward page when the main chest held a kind.
    void NoThanksButtonClick();
    void NextButtonCLick();

    // Scene data.
    float _chestAnimationOpenTime = 0.05f;
    float _topPanelShowDuration = 0.1f;
    float _middlePanelShowDuration = 0.1f;
    float _downPanelShowDuration = 0.1f;
    engine::CanvasGroup* _topPanel = nullptr;
    engine::CanvasGroup* _middlePanel = nullptr;
    engine::CanvasGroup* _downPanel = nullptr;
    ButtonScript* _claimRewardButton = nullptr;
    ChestRoomListItems* _chestRoomListItems = nullptr;
    engine::CanvasGroup* _noThanks = nullptr;
    engine::Image* _mainReward = nullptr;
    CountKeysIndicator* _countKeysIndicator = nullptr;
    ButtonScript* _nextButton = nullptr;
    engine::Image* _crystalReward = nullptr;

protected:
    void CloseAnimation() override;
    void Close() override;

private:
    engine::Sequence _openSequence;
    // The chests not yet shown while they appear in random order; kept with
    // its room so that the room opening in play does not allocate.
    std::vector<ChestRoomItem*> _unshown;
    engine::RoutineHandle _waitShowNoShanks;
    engine::ScopedConnection _countKeysChanged;
    engine::ScopedConnection _rewardUnlocked;
    // A kind was won in the room since it opened: the reward page shows it next.
    bool _kindWon = false;
    static inline engine::ResetHook _reset{[] { ChestRoomClose.Clear(); }};
};

} // namespace game
