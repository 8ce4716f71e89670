/*
 * Picks the next tap in the chest room and keeps the tally of what the taps brought. NextTap only
 * proposes a point and notes in the pending fields what a tap there would yield; Tapped, called
 * once the tap is really made, turns those notes into counts or into the left flag. A proposal
 * that is never tapped therefore adds nothing to the tallies.
 */
#include "game/bot/BotChestRoom.h"

#include "game/bot/PageControls.h"
#include "game/progress/ChestRoomController.h"
#include "game/screens/PageManager.h"
#include "game/screens/chestroom/ChestRoomItem.h"
#include "game/screens/chestroom/ChestRoomListItems.h"
#include "game/screens/chestroom/ChestRoomPage.h"
#include "game/widgets/buttons/ButtonScript.h"

#include <string_view>

namespace game {
namespace {

constexpr std::string_view KEY_OFFER = "ChestRoomPage.InterstitialFreeKeysClick";
constexpr std::string_view NO_THANKS = "ChestRoomPage.NoThanksButtonClick";
constexpr std::string_view NEXT = "ChestRoomPage.NextButtonCLick";

} // namespace

ChestRoomPage* BotChestRoom::OpenedRoom() {
    PageManager* manager = PageManager::Instance();
    if (!manager)
        return nullptr;
    auto* room = manager->Get<ChestRoomPage>();
    return room && manager->OpenedPage() == room && room->GetPageState() == PageState::Open ? room : nullptr;
}

// Clears the visit's counts only; _chestsOpened and _crystalsWon run on across visits.
void BotChestRoom::Enter() {
    _offerTaken = false;
    _left = false;
    _leaving = false;
    _pendingCrystals = -1;
    _visitChests = 0;
    _visitCrystals = 0;
    _visitRewards = 0;
}

std::optional<engine::Vec2> BotChestRoom::NextTap(ChestRoomPage& room, PageControls& controls) {
    // -1 means no chest is proposed; 0 can't serve, since a reward chest is worth 0 crystals and
    // must still count.
    _pendingCrystals = -1;
    _leaving = false;
    if (ChestRoomController::CountKeys() > 0 && ChestRoomItem::IsRewardReady() && room._chestRoomListItems) {
        for (ChestRoomItem* chest : room._chestRoomListItems->Items()) {
            if (!chest || chest->MyState() != ChestRoomItem::State::Close)
                continue;
            const auto* control = chest->GetGameObject().GetComponent<ButtonScript>();
            if (std::optional<engine::Vec2> point =
                    control ? PageControls::TapPoint(*control) : std::nullopt) {
                _pendingReward = chest->RewardKey() && static_cast<int>(*chest->RewardKey()) >= 0;
                _pendingCrystals = _pendingReward ? 0 : chest->CountCrystals();
                return point;
            }
        }
        // Keys are left but no closed chest can be tapped yet: wait here rather than fall through
        // to the controls that leave.
        return std::nullopt;
    }
    if (!_offerTaken)
        if (std::optional<engine::Vec2> offer = controls.TapPoint(KEY_OFFER)) {
            // Set as the point is handed out, so a visit proposes the offer at most once.
            _offerTaken = true;
            return offer;
        }
    for (std::string_view leave : {NEXT, NO_THANKS})
        if (std::optional<engine::Vec2> point = controls.TapPoint(leave)) {
            _leaving = true;
            return point;
        }
    return std::nullopt;
}

void BotChestRoom::Tapped() {
    if (_leaving)
        _left = true;
    if (_pendingCrystals < 0)
        return;
    ++_chestsOpened;
    ++_visitChests;
    _crystalsWon += _pendingCrystals;
    _visitCrystals += _pendingCrystals;
    _visitRewards += _pendingReward ? 1 : 0;
    // Back to -1, so a second call without a new proposal counts nothing.
    _pendingCrystals = -1;
    _pendingReward = false;
}

} // namespace game
