#pragma once

#include "game/screens/shop/ShopHint.h"

namespace game {

class CountKeysIndicator;

// The hint of the LEGENDARY tab: lit, with its row of keys, while that tab
// has a cell left to win.
class LegendaryHint : public ShopHint {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<LegendaryHint>& type);
    // As the base, then shows or hides the key row at once along with the graphics.
    void RewardUnlocked(ChunkType key) override;

    // Scene data: the LEGENDARY tab's list and the hint's key row.
    ShopList* _shopList3 = nullptr;
    CountKeysIndicator* _CountKeysIndicator = nullptr;

protected:
    ShopList* List() const override { return _shopList3; }
};

} // namespace game
