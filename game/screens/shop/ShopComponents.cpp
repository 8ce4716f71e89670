/*
 * Ties the shop and chest room classes to the strings that scene data uses, component names first
 * and click operations after them. One operation is a plain function that opens the shop page; the
 * others bind a method of a component type. The strings are the whole link between the two sides,
 * so a change to one has to be made in the scene data as well.
 */
#include "game/screens/shop/ShopComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/screens/PageManager.h"
#include "game/screens/chestroom/ChestRoomItem.h"
#include "game/screens/chestroom/ChestRoomListItems.h"
#include "game/screens/chestroom/ChestRoomPage.h"
#include "game/screens/shop/EpicHint.h"
#include "game/screens/shop/LegendaryHint.h"
#include "game/screens/shop/ShopDownStateChanger.h"
#include "game/screens/shop/ShopItem.h"
#include "game/screens/shop/ShopList.h"
#include "game/screens/shop/ShopPage.h"
#include "game/screens/shop/ShopTitle.h"
#include "game/screens/shop/UnlockRandom.h"
#include "game/widgets/buttons/ClickActions.h"

namespace game {

void RegisterShopComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ShopPage>("ShopPage");
    ComponentRegistry::Register<ShopList>("ShopList");
    ComponentRegistry::Register<ShopItem>("ShopItem");
    // Only the two concrete hints are registered: their base ShopHint has a pure virtual List()
    // and cannot be created by itself.
    ComponentRegistry::Register<EpicHint>("EpicHint");
    ComponentRegistry::Register<LegendaryHint>("LegendaryHint");
    ComponentRegistry::Register<ShopTitle>("ShopTitle");
    ComponentRegistry::Register<ShopDownStateChanger>("ShopDownStateChanger");
    ComponentRegistry::Register<UnlockRandom>("UnlockRandom");
    ComponentRegistry::Register<ChestRoomPage>("ChestRoomPage");
    ComponentRegistry::Register<ChestRoomListItems>("ChestRoomListItems");
    ComponentRegistry::Register<ChestRoomItem>("ChestRoomItem");

    // The shop control of the game page's title face names the shop page as its target.
    ClickActions::Add("ShopPage.Open", [](engine::GameObject&) { PageManager::Open<ShopPage>(); });
    ClickActions::Register<ShopPage, &ShopPage::CloseButtonClick>("ShopPage.CloseButtonClick");
    ClickActions::Register<ShopPage, &ShopPage::LeftButtonClick>("ShopPage.LeftButtonClick");
    ClickActions::Register<ShopPage, &ShopPage::RightButtonClick>("ShopPage.RightButtonClick");
    // The roll belongs to the UnlockRandom component, so its operation is bound to that type and
    // not to ShopPage.
    ClickActions::Register<UnlockRandom, &UnlockRandom::UnlockRandomButtonClick>(
        "UnlockRandom.UnlockRandomButtonClick");
    ClickActions::Register<ChestRoomPage, &ChestRoomPage::InterstitialFreeKeysClick>(
        "ChestRoomPage.InterstitialFreeKeysClick");
    ClickActions::Register<ChestRoomPage, &ChestRoomPage::NoThanksButtonClick>(
        "ChestRoomPage.NoThanksButtonClick");
    // The string repeats the method's spelling, capital L included. Scene data has to use exactly
    // this form, as with ClaimRewardButtonCLick below.
    ClickActions::Register<ChestRoomPage, &ChestRoomPage::NextButtonCLick>("ChestRoomPage.NextButtonCLick");
    ClickActions::Register<ChestRoomItem, &ChestRoomItem::ClaimRewardButtonCLick>(
        "ChestRoomItem.ClaimRewardButtonCLick");
}

} // namespace game
