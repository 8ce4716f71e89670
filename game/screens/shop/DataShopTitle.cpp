/*
 * Fills the title of one shop tab from a JSON object: the tab name is required and must be known,
 * text and tint are optional.
 */
#include "game/screens/shop/DataShopTitle.h"

#include "game/level/ColorJson.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, DataShopTitle& data) {
    const std::string state = json.at("ShopPageState").get<std::string>();
    const auto value = engine::EnumFromName<game::ShopPageState>(state);
    if (!value)
        throw nlohmann::json::other_error::create(501, "unknown shop tab \"" + state + "\"", &json);
    data.ShopPageState = *value;
    // A missing message becomes empty text, whereas a missing color leaves the record's own.
    data.Message = json.value("Message", std::string());
    if (json.contains("Color"))
        data.Color = ColorFromJson(json.at("Color"));
}

} // namespace game
