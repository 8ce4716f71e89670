#pragma once

#include "game/screens/shop/ShopPageState.h"

namespace engine {
class GameObject;
}

namespace game {

// The lower panel of one shop tab.
struct DownStateChanger {
    game::ShopPageState ShopPageState = game::ShopPageState::REGULAR;
    engine::GameObject* State = nullptr;
};

} // namespace game
