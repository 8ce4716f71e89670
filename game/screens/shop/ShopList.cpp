#include "game/screens/shop/ShopList.h"

#include "engine/assets/Templates.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/screens/shop/ShopItem.h"
#include "game/widgets/MakeCells.h"

#include <algorithm>

namespace game {

void ShopList::Start() {
    // Made once: a data error that leaves the tab short is logged once and
    // the tab stays short, rather than being made a second time here.
    Items();
}

const std::vector<ShopItem*>& ShopList::Items() {
    if (!_items)
        CreateItems();
    return *_items;
}

void ShopList::CreateItems() {
    // One cell per reward, as many as the list shows.
    if (RewardButtons.size() < SIZE)
        engine::Log::ErrorF("ShopList \"{}\": RewardButtons has {} rewards, cell {} has none",
                            GetGameObject().name(), RewardButtons.size(), RewardButtons.size());
    engine::Transform* parent = Parent ? Parent : &GetTransform();
    _items = std::make_unique<std::vector<ShopItem*>>(MakeCells<ShopItem>(
        *this, _itemTemplate, *parent, std::min<std::size_t>(SIZE, RewardButtons.size())));
    for (std::size_t i = 0; i < _items->size(); ++i)
        (*_items)[i]->SetRewardKey(RewardButtons[i]);
}

void ShopList::Describe(engine::TypeBuilder<ShopList>& type) {
    type.Field("_itemTemplate", &ShopList::_itemTemplate)
        .Field("Parent", &ShopList::Parent)
        .Field("RewardButtons", &ShopList::RewardButtons);
}

} // namespace game
