#pragma once

#include "game/widgets/buttons/BackButtonState.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

// One backing picture of the ad buttons and the colour it stands for.
struct ButtonStatesData {
    BackButtonState ButtonStates = BackButtonState::Grey;
    std::shared_ptr<const engine::Sprite> Sprite;
};

// The table of ad-button backings, a configuration asset loaded on first use
// from "DataSheets/ButtonsData"; a missing asset gives an empty table.
class ButtonsData {
public:
    static constexpr std::string_view ResourcePath = "DataSheets/ButtonsData";

    std::vector<ButtonStatesData> _buttonStatesDatas;

    // The loaded table (an empty one when the asset is missing or unreadable).
    static const ButtonsData& Instance();
    // The records of the table, in order.
    static const std::vector<ButtonStatesData>& ButtonStatesDatas() { return Instance()._buttonStatesDatas; }
};

// {"ButtonStates": "Green", "Sprite": "sprites/ButtonGreen"}; a sprite that
// cannot be loaded leaves the record without one.
void from_json(const nlohmann::json& json, ButtonStatesData& data);
// {"_buttonStatesDatas": [...]}.
void from_json(const nlohmann::json& json, ButtonsData& data);

} // namespace game
