#pragma once

#include "game/screens/shop/ShopHint.h"

namespace game {

// The hint of the EPIC tab: lit while that tab has a cell left to win.
class EpicHint : public ShopHint {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<EpicHint>& type);

    // Scene data: the EPIC tab's list.
    ShopList* _shopList2 = nullptr;

protected:
    ShopList* List() const override { return _shopList2; }
};

} // namespace game
