/*
 * Binds the tab's list and the inherited graphics to scene data; ShopHint does the rest.
 */
#include "game/screens/shop/EpicHint.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "game/screens/shop/ShopList.h"

namespace game {

void EpicHint::Describe(engine::TypeBuilder<EpicHint>& type) {
    type.Field("_shopList2", &EpicHint::_shopList2).Field("Elements", &EpicHint::Elements);
}

} // namespace game
