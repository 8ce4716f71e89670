/*
 * Enables or disables a group of graphics depending on whether the tab's list has a locked cell
 * that is not fake. The unlock event and OnEnable both go through the virtual RewardUnlocked, and
 * the subclass supplies the list.
 */
#include "game/screens/shop/ShopHint.h"

#include "engine/ui/Graphic.h"
#include "game/progress/RewardManager.h"
#include "game/screens/shop/ShopItem.h"
#include "game/screens/shop/ShopList.h"

namespace game {

void ShopHint::Awake() {
    _rewardUnlocked =
        engine::Connect(RewardManager::RewardUnlocked, [this](ChunkType key) { RewardUnlocked(key); });
}

void ShopHint::OnEnable() {
    // The key is only a filler, since the handler ignores it and checks the whole list.
    RewardUnlocked(ChunkType::Toothpaste);
}

void ShopHint::OnDestroy() {
    _rewardUnlocked.Disconnect();
}

void ShopHint::RewardUnlocked(ChunkType) {
    const bool show = IsHaveClosedItems();
    for (engine::Graphic* element : Elements)
        if (element)
            element->SetEnabled(show);
}

bool ShopHint::IsHaveClosedItems() {
    for (ShopItem* item : _shopItems())
        if (item && item->IsLocked() && !item->IsFake())
            return true;
    return false;
}

std::vector<ShopItem*> ShopHint::_shopItems() {
    ShopList* list = List();
    // Items() builds the cells on first use, so a hint may be what creates them.
    return list ? list->Items() : std::vector<ShopItem*>{};
}

} // namespace game
