#pragma once

#include "engine/core/EnumTable.h"

#include <cstdint>

namespace game {

// Colour of an ad button's backing; the key of the button sprite table.
enum class BackButtonState : std::int32_t {
    Grey = 0,
    Green = 1,
    Orange = 2,
    Yellow = 3,
};

} // namespace game

template <> struct engine::EnumTable<game::BackButtonState> {
    static constexpr engine::EnumEntry<game::BackButtonState> entries[] = {
        {game::BackButtonState::Grey, "Grey"},
        {game::BackButtonState::Green, "Green"},
        {game::BackButtonState::Orange, "Orange"},
        {game::BackButtonState::Yellow, "Yellow"},
    };
};
