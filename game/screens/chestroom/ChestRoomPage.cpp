/*
 * Runs one visit to the chest room, from the panels' fade-in to the way out. Opening resets the
 * controls, fades the panels, draws the prizes and then checks the key count by hand. From there
 * key-count events drive the page: at zero the key indicator hides, and the chests' states decide
 * between the key offer with its delayed no-thanks control and the next control. A shown video
 * sets three keys and takes the offer down again. Whether a kind was unlocked during the visit is
 * remembered and passed on when the player leaves.
 */
#include "game/screens/chestroom/ChestRoomPage.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerStorage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/Advertisment.h"
#include "game/app/GameController.h"
#include "game/common/ApplicationObserver.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/ChestRoomRewardConfigGenerator.h"
#include "game/progress/RewardManager.h"
#include "game/screens/chestroom/ChestRoomItem.h"
#include "game/screens/chestroom/ChestRoomListItems.h"
#include "game/shop/CountKeysIndicator.h"
#include "game/widgets/buttons/ButtonScript.h"

#include <vector>

namespace game {
namespace {

constexpr float NO_THANKS_DELAY_SECONDS = 3;
constexpr float NO_THANKS_FADE_SECONDS = 3;

const std::vector<ChestRoomItem*>& Chests(ChestRoomListItems* list) {
    // A static empty list lets the function return a reference even when scene data names no chest
    // list.
    static const std::vector<ChestRoomItem*> none;
    return list ? list->Items() : none;
}

void SetShown(engine::Component* part, bool shown) {
    if (part)
        part->GetGameObject().SetActive(shown);
}

} // namespace

void ChestRoomPage::Awake() {
    _unshown.reserve(ChestRoomListItems::SIZE);
    _countKeysChanged = engine::Connect(ChestRoomController::CountKeysChanged,
                                        [this](int count) { CountKeysChanged(count); });
    // The connection lasts as long as the page, not just one visit, so Open() clears the flag to
    // forget unlocks made before it.
    _rewardUnlocked = engine::Connect(RewardManager::RewardUnlocked, [this](ChunkType) { _kindWon = true; });
}

void ChestRoomPage::OnDestroy() {
    // Both handlers hold a bare `this`, so they must be gone before the page is.
    _countKeysChanged.Disconnect();
    _rewardUnlocked.Disconnect();
    _openSequence.Kill();
}

void ChestRoomPage::Open() {
    engine::Log::InfoF("Progress: the chest room opens with {} keys", ChestRoomController::CountKeys());
    _kindWon = false;
    ChestRoomItem::SetIsRewardReady(false);
    ApplicationObserver::LockInput = true;
    Show();
    CheckStopWaitSHowNoThanks();
    if (_claimRewardButton) {
        _claimRewardButton->GetGameObject().SetActive(true);
        _claimRewardButton->Hide(false);
    }
    if (_nextButton)
        _nextButton->Hide(false);
    if (_countKeysIndicator) {
        // Put away without animation first, so the indicator appears from its hidden state even if
        // the last visit left it up.
        _countKeysIndicator->Hide(false);
        _countKeysIndicator->AppearAnimated();
    }
    UpdateReward();
    // The event reports changes only, so a room opened with no keys needs this call to bring up
    // the offer. It comes last: the resets above would hide what it starts.
    CountKeysChanged(ChestRoomController::CountKeys());
}

void ChestRoomPage::Show() {
    _openSequence.Kill();
    // Every panel goes dark before the first fade starts; otherwise the later ones would stay
    // visible until their turn.
    for (engine::CanvasGroup* panel : {_downPanel, _middlePanel, _topPanel})
        if (panel)
            panel->SetAlpha(0);
    auto show = engine::Sequence::Create().SetTarget(*this);
    // A missing panel still takes its time in the sequence, so the others keep their schedule.
    // With the default 0.1 s steps the top panel fades over 0 to 0.1 s and the middle one to 0.2
    // s, where the chests start, and the bottom one ends at 0.3 s.
    if (_topPanel)
        show.Append(engine::Tweens::Fade(*_topPanel, 1, _topPanelShowDuration));
    else
        show.AppendInterval(_topPanelShowDuration);
    if (_middlePanel)
        show.Append(engine::Tweens::Fade(*_middlePanel, 1, _middlePanelShowDuration).OnComplete([this] {
            ShowChests();
        }));
    else
        show.AppendInterval(_middlePanelShowDuration).AppendCallback([this] { ShowChests(); });
    if (_downPanel)
        show.Append(engine::Tweens::Fade(*_downPanel, 1, _downPanelShowDuration));
    else
        show.AppendInterval(_downPanelShowDuration);
    _openSequence = show;
}

void ChestRoomPage::ShowChests() {
    std::vector<ChestRoomItem*>& chests = _unshown;
    // Works on a copy, because the loop empties it while the chest list itself must stay whole.
    chests.assign(Chests(_chestRoomListItems).begin(), Chests(_chestRoomListItems).end());
    float delay = 0;
    while (!chests.empty()) {
        const auto at = chests.begin() + static_cast<std::ptrdiff_t>(engine::Random::Index(chests.size()));
        if (*at)
            (*at)->ShowChest(delay, _chestAnimationOpenTime, nullptr);
        chests.erase(at);
        // Each chest starts as the one before it ends: nine chests at the default 0.05 s get
        // delays from 0 to 0.4 s, and the last is fully grown at 0.45 s. A null entry still uses
        // up its slot.
        delay += _chestAnimationOpenTime;
    }
    ChestRoomItem::SetIsRewardReady(true);
}

void ChestRoomPage::UpdateReward() {
    const ChestRoomRewardConfig config = ChestRoomRewardConfigGenerator::GetConfig();
    const std::vector<ChestRoomItem*>& chests = Chests(_chestRoomListItems);
    const int mainPosition = engine::Random::Range(0, static_cast<int>(chests.size()));
    // A negative key means that the main prize is a crystal amount and has no picture of its own,
    // so the crystal image is shown in place of the reward's.
    if (static_cast<int>(config.Key) < 0) {
        SetShown(_crystalReward, true);
        SetShown(_mainReward, false);
    } else {
        if (_mainReward) {
            const Reward* reward = RewardManager::GetReward(config.Key);
            _mainReward->SetSprite(reward ? engine::Resources::Load<engine::Sprite>(reward->Visualize())
                                          : nullptr);
        }
        SetShown(_mainReward, true);
        SetShown(_crystalReward, false);
    }
    // All chests get the same config that chose the picture above, so the prize on display is the
    // one in the main chest. If the position drawn is 4, the chest at index 4 gets `true` and the
    // others `false`.
    for (std::size_t i = 0; i < chests.size(); ++i)
        if (chests[i])
            chests[i]->SetReward(config, static_cast<int>(i) == mainPosition);
}

void ChestRoomPage::CountKeysChanged(int countKeys) {
    // Counts other than zero need no change here; ClaimKeys() itself puts the offer away when it
    // grants keys.
    if (countKeys != 0)
        return;
    // Read now and captured, so the choice made after the hide animation rests on the chests as
    // they were when the keys ran out.
    const bool chestsLeft = IsCanAddKeys();
    auto afterHide = [this, chestsLeft] {
        if (chestsLeft) {
            if (_claimRewardButton)
                _claimRewardButton->AppearAnimated();
            // Stops a wait that is still running and hides the control, so the new wait starts
            // from the beginning.
            CheckStopWaitSHowNoThanks();
            _waitShowNoShanks = engine::Routines::Start(*this, WaitShowNoThanks());
        } else {
            if (_nextButton)
                _nextButton->AppearAnimated();
            CheckStopWaitSHowNoThanks();
        }
    };
    if (_countKeysIndicator)
        _countKeysIndicator->Hide(true, afterHide);
    else
        afterHide();
}

bool ChestRoomPage::IsCanAddKeys() {
    // Null entries do not count as closed, and with no chests at all the answer is false, which
    // leads to the next control.
    for (ChestRoomItem* chest : Chests(_chestRoomListItems))
        if (chest && chest->MyState() == ChestRoomItem::State::Close)
            return true;
    return false;
}

void ChestRoomPage::CheckStopWaitSHowNoThanks() {
    // Stopped before the null check and before the control is hidden, so a running fade cannot
    // bring it back.
    _waitShowNoShanks.Stop();
    if (!_noThanks)
        return;
    _noThanks->SetAlpha(0);
    _noThanks->GetGameObject().SetActive(false);
}

engine::Routine ChestRoomPage::WaitShowNoThanks() {
    // After a wait of 3 s the control fades in over 3 s, so it is fully visible about 6 s after
    // the start.
    return ShowLater(_noThanks, NO_THANKS_DELAY_SECONDS, NO_THANKS_FADE_SECONDS);
}

void ChestRoomPage::InterstitialFreeKeysClick() {
    // The answer may arrive after the page is gone, so the callback holds a reference it can test
    // instead of `this`.
    Advertisment::AdsOnChestRoomKeyClaim([self = engine::Ref<ChestRoomPage>(this)](bool isShown) {
        if (ChestRoomPage* page = self.Get())
            page->ClaimKeys(isShown);
    });
}

void ChestRoomPage::ClaimKeys(bool isShown) {
    // Without a shown video nothing changes: the offer stays up and the no-thanks wait goes on.
    if (!isShown)
        return;
    CheckStopWaitSHowNoThanks();
    if (_claimRewardButton)
        _claimRewardButton->Hide(true, [this] {
            if (_countKeysIndicator)
                _countKeysIndicator->AppearAnimated();
        });
    // Lives to the end of the function, so the key count is set while the transaction is open.
    engine::PlayerStorage::Transaction keys;
    engine::Log::Info("Progress: 3 keys for the video");
    ChestRoomController::SetCountKeys(3);
}

void ChestRoomPage::NoThanksButtonClick() {
    GameController::ChestRoomLeft(_kindWon);
}

void ChestRoomPage::NextButtonCLick() {
    GameController::ChestRoomLeft(_kindWon);
}

void ChestRoomPage::CloseAnimation() {
    Close();
}

void ChestRoomPage::Close() {
    // Raised on every way of closing, since CloseAnimation() comes straight here without an
    // animation.
    ChestRoomClose.Raise();
    BasePage::Close();
}

void ChestRoomPage::Describe(engine::TypeBuilder<ChestRoomPage>& type) {
    type.template Inherit<BasePage>()
        .Field("_chestAnimationOpenTime", &ChestRoomPage::_chestAnimationOpenTime)
        .Field("_topPanelShowDuration", &ChestRoomPage::_topPanelShowDuration)
        .Field("_middlePanelShowDuration", &ChestRoomPage::_middlePanelShowDuration)
        .Field("_downPanelShowDuration", &ChestRoomPage::_downPanelShowDuration)
        .Field("_topPanel", &ChestRoomPage::_topPanel)
        .Field("_middlePanel", &ChestRoomPage::_middlePanel)
        .Field("_downPanel", &ChestRoomPage::_downPanel)
        .Field("_claimRewardButton", &ChestRoomPage::_claimRewardButton)
        .Field("_chestRoomListItems", &ChestRoomPage::_chestRoomListItems)
        .Field("_noThanks", &ChestRoomPage::_noThanks)
        .Field("_mainReward", &ChestRoomPage::_mainReward)
        .Field("_countKeysIndicator", &ChestRoomPage::_countKeysIndicator)
        .Field("_nextButton", &ChestRoomPage::_nextButton)
        .Field("_crystalReward", &ChestRoomPage::_crystalReward);
}

} // namespace game
