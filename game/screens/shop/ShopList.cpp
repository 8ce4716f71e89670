#include "game/screens/shop/ShopList.h"

#include "engine/assets/Templates.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/screens/shop/ShopItem.h"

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
    _items = std::make_unique<std::vector<ShopItem*>>();
    engine::Transform* parent = Parent ? Parent : &GetTransform();
    for (std::size_t i = 0; i < SIZE; ++i) {
        if (i >= RewardButtons.size()) {
            engine::Log::ErrorF("ShopList \"{}\": RewardButtons has {} rewards, cell {} has none",
                                GetGameObject().name(), RewardButtons.size(), i);
            return;
        }
        engine::GameObject* cell = engine::Templates::Instantiate(_itemTemplate, parent);
        ShopItem* item = cell ? cell->GetComponent<ShopItem>() : nullptr;
        if (!item) {
            engine::Log::ErrorF("ShopList \"{}\": the cell template \"{}\" has no ShopItem",
                                GetGameObject().name(), _itemTemplate);
            return;
        }
        item->SetRewardKey(RewardButtons[i]);
        _items->push_back(item);
    }
}

void ShopList::Describe(engine::TypeBuilder<ShopList>& type) {
    type.Field("_itemTemplate", &ShopList::_itemTemplate)
        .Field("Parent", &ShopList::Parent)
        .Field("RewardButtons", &ShopList::RewardButtons);
}

} // namespace game
