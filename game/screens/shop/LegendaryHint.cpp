/*
 * Extends the shared hint so that the graphics and the key row follow the same check of the tab's
 * cells.
 */
#include "game/screens/shop/LegendaryHint.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "game/screens/shop/ShopList.h"
#include "game/shop/CountKeysIndicator.h"

namespace game {

void LegendaryHint::Describe(engine::TypeBuilder<LegendaryHint>& type) {
    type.Field("_shopList3", &LegendaryHint::_shopList3)
        .Field("Elements", &LegendaryHint::Elements)
        .Field("_CountKeysIndicator", &LegendaryHint::_CountKeysIndicator);
}

// ShopHint reaches this override from its OnEnable too, so the row is also refreshed on each
// showing.
void LegendaryHint::RewardUnlocked(ChunkType key) {
    ShopHint::RewardUnlocked(key);
    if (_CountKeysIndicator)
        _CountKeysIndicator->Switch(false, IsHaveClosedItems());
}

} // namespace game
