#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ButtonScript;

// How the bot finds the controls a player would tap: the page controls whose
// click list names an operation ("FinishPage.NextLevelButtonClick"), and
// where on the screen they are. A control counts as tappable only when it is
// shown, accepts clicks, and a tap at its centre would really reach it (the
// interface's own hit test finds it there, nothing covers it). The controls
// of each operation are looked up once and remembered while they live.
class PageControls {
public:
    // Operations of the pages that the bot taps.
    static constexpr std::string_view START = "GamePage.OnStartGameClicked";
    static constexpr std::string_view NEXT_LEVEL = "FinishPage.NextLevelButtonClick";
    static constexpr std::string_view CLAIM = "FinishPage.ClaimButtonClick";
    static constexpr std::string_view REWARD_NEXT = "RewardPage.NextButtonCLick";
    static constexpr std::string_view RESTART = "LoosePage.RestartLevelButtonCLick";
    static constexpr std::string_view SHOP = "ShopPage.Open";
    static constexpr std::string_view SHOP_RIGHT = "ShopPage.RightButtonClick";
    static constexpr std::string_view SHOP_CLOSE = "ShopPage.CloseButtonClick";
    static constexpr std::string_view GARAGE = "GaragePage.Open";
    static constexpr std::string_view GARAGE_CLOSE = "GaragePage.CloseButtonClick";
    static constexpr std::string_view GARAGE_ITEM = "GarageItem.Click";
    static constexpr std::string_view GARAGE_CONFIRM = "GarageItem.ConfirmClick";
    static constexpr std::string_view REVIVE = "RevivePage.ReviveButtonClick";
    static constexpr std::string_view NO_THANKS = "RevivePage.NoThanksButtonCLick";
    static constexpr std::string_view BONUS_CLAIM = "FinishBonusLevelPage.ClaimButtonClick";
    static constexpr std::string_view BONUS_X5 = "FinishBonusLevelPage.ClaimX5ButtonClick";

    // The screen point (pixels, y up) where a tap reaches a control whose
    // click list names `call`, or nothing while none can be tapped.
    std::optional<engine::Vec2> TapPoint(std::string_view call);
    // The tap point of a control, or nothing while it cannot be tapped.
    static std::optional<engine::Vec2> TapPoint(const ButtonScript& control);

private:
    struct Found {
        std::string call;
        std::vector<engine::Ref<ButtonScript>> controls;
    };
    const std::vector<engine::Ref<ButtonScript>>& Controls(std::string_view call);

    std::vector<Found> _found;
};

} // namespace game
