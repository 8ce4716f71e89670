#pragma once

#include "engine/core/Math.h"
#include "game/screens/shop/ShopPageState.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

// The title of one shop tab: its text and the tint of the title's backdrop.
// A record made by default has no text and a transparent black backdrop.
struct DataShopTitle {
    game::ShopPageState ShopPageState = game::ShopPageState::REGULAR;
    std::string Message;
    engine::Color Color{0, 0, 0, 0};
};

// {"ShopPageState": "EPIC", "Message": "EPIC", "Color": "#RRGGBBAA" or [r, g, b, a]}.
void from_json(const nlohmann::json& json, DataShopTitle& data);

} // namespace game
