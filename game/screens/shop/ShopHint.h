#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/common/ChunkType.h"

#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class Graphic;
} // namespace engine

namespace game {

class ShopItem;
class ShopList;

// What the EPIC and LEGENDARY hints share: a group of graphics shown while
// their tab has a cell left to win, refreshed on every reward unlock and each
// time the hint comes into view. Since no shop cell can be won from the shop
// itself, the hints stay off.
class ShopHint : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Shows the graphics when a cell of the list is locked and winnable, hides them otherwise.
    virtual void RewardUnlocked(ChunkType key);
    // A cell of the list is locked and not a display cell.
    bool IsHaveClosedItems();

    // Scene data: the graphics that make up the hint.
    std::vector<engine::Graphic*> Elements;

protected:
    // The cells of the hint's tab.
    std::vector<ShopItem*> _shopItems();
    virtual ShopList* List() const = 0;

private:
    engine::ScopedConnection _rewardUnlocked;
};

} // namespace game
