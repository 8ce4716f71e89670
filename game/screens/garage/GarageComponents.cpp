#include "game/screens/garage/GarageComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/screens/PageManager.h"
#include "game/screens/garage/GarageItem.h"
#include "game/screens/garage/GaragePage.h"
#include "game/widgets/buttons/ClickActions.h"

namespace game {

void RegisterGarageComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GaragePage>("GaragePage");
    ComponentRegistry::Register<GarageItem>("GarageItem");
    // The garage control of the game page's title face names the garage page as its target.
    ClickActions::Add("GaragePage.Open", [](engine::GameObject&) { PageManager::Open<GaragePage>(); });
    ClickActions::Register<GaragePage, &GaragePage::CloseButtonClick>("GaragePage.CloseButtonClick");
    ClickActions::Register<GarageItem, &GarageItem::Click>("GarageItem.Click");
    ClickActions::Register<GarageItem, &GarageItem::ConfirmClick>("GarageItem.ConfirmClick");
}

} // namespace game
