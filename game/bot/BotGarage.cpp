/*
 * Picks a wheel look the balance can pay for and walks a four-stage visit to the garage that buys
 * it. Enter starts each visit; the caller then alternates NextTap, which gives a point for the
 * current stage, with Tapped, which advances the stage. Tapped must follow only a tap really made,
 * since it moves on without checking the page.
 */
#include "game/bot/BotGarage.h"

#include "game/bot/PageControls.h"
#include "game/progress/PlayerData.h"
#include "game/progress/WheelGarage.h"
#include "game/screens/PageManager.h"
#include "game/screens/garage/GarageItem.h"
#include "game/screens/garage/GaragePage.h"
#include "game/widgets/buttons/ButtonScript.h"

namespace game {

std::optional<int> BotGarage::LookToBuy() {
    for (int look = 0; look < WheelLooks::COUNT; ++look)
        if (WheelGarage::Offer(look) == WheelOffer::Affordable)
            return look;
    return std::nullopt;
}

GaragePage* BotGarage::OpenedGarage() {
    PageManager* manager = PageManager::Instance();
    if (!manager)
        return nullptr;
    auto* garage = manager->Get<GaragePage>();
    // Being the opened page is not enough: in any page state but Open the result is null.
    return garage && manager->OpenedPage() == garage && garage->GetPageState() == PageState::Open ? garage
                                                                                                  : nullptr;
}

void BotGarage::Enter(int look) {
    _look = look;
    _stage = Stage::Cell;
}

std::optional<engine::Vec2> BotGarage::NextTap(GaragePage& garage, PageControls& controls) {
    const std::vector<GarageItem*>& items = garage.Items();
    // An index past the end of the list gives null, which the Cell stage turns into leaving.
    GarageItem* item =
        _look < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(_look)] : nullptr;
    switch (_stage) {
    case Stage::Cell:
        // A look it can no longer pay (or has meanwhile) is left alone.
        if (!item || !item->_button || WheelGarage::Offer(_look) != WheelOffer::Affordable) {
            // Set before the tap, so the following Tapped goes to Left instead of waiting for a
            // confirm control.
            _stage = Stage::Close;
            return controls.TapPoint(PageControls::GARAGE_CLOSE);
        }
        return PageControls::TapPoint(*item->_button);
    case Stage::Confirm:
        // The stage stays put, so the caller can ask again until the control exists.
        if (!item || !item->_confirm)
            return std::nullopt;
        return PageControls::TapPoint(*item->_confirm);
    case Stage::Close:
        return controls.TapPoint(PageControls::GARAGE_CLOSE);
    case Stage::Left:
        return std::nullopt;
    }
    return std::nullopt;
}

void BotGarage::Tapped() {
    switch (_stage) {
    case Stage::Cell:
        _stage = Stage::Confirm;
        return;
    case Stage::Confirm:
        _stage = Stage::Close;
        return;
    case Stage::Close:
        _stage = Stage::Left;
        return;
    case Stage::Left:
        return;
    }
}

} // namespace game
