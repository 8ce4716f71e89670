#pragma once

#include "engine/scene/Component.h"
#include "game/common/ChunkType.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class Transform;
} // namespace engine

namespace game {

class ShopItem;

// One tab of the shop: creates its nine cells from the cell template under
// `Parent`, one per reward of `RewardButtons` in display order, the first
// time they are asked for. The cells live with the page.
class ShopList : public engine::Component {
public:
    static constexpr int SIZE = 9;

    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ShopList>& type);
    void Start() override;

    // The cells, created on first use.
    const std::vector<ShopItem*>& Items();
    // Creates exactly nine cells; stops, logged, at the first position that
    // `RewardButtons` does not fill.
    void CreateItems();

    // Scene data.
    std::string _itemTemplate;
    engine::Transform* Parent = nullptr;
    std::vector<ChunkType> RewardButtons;

private:
    std::unique_ptr<std::vector<ShopItem*>> _items;
};

} // namespace game
