#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
template <typename T> class TypeBuilder;
class Transform;
} // namespace engine

namespace game {

class ChestRoomItem;

// The nine chests of the chest room, created from the chest template under
// `Parent` the first time they are asked for; each chest's crystals fly to
// `GemCounter`. The chests live with the page.
class ChestRoomListItems : public engine::Component {
public:
    static constexpr int SIZE = 9;

    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<ChestRoomListItems>& type);

    // The chests, created on first use.
    const std::vector<ChestRoomItem*>& Items();
    // Creates the nine chests.
    void Create();

    // Scene data.
    engine::Transform* GemCounter = nullptr;
    std::string _chestTemplate;
    engine::Transform* Parent = nullptr;

private:
    std::vector<ChestRoomItem*> _Items;
};

} // namespace game
