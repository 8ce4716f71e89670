/*
 * Gives each ball colour a fixed integer value and a printable name; a new colour needs an entry
 * in both the enum and the table below it.
 */
#pragma once

#include "engine/core/EnumTable.h"

#include <cstdint>

namespace game {

// Colours of a toy ball.
enum class BallToyColor : std::int32_t {
    Red = 0,
    Green = 1,
    Blue = 2,
    Orange = 3,
    Yellow = 4,
};

} // namespace game

template <> struct engine::EnumTable<game::BallToyColor> {
    static constexpr engine::EnumEntry<game::BallToyColor> entries[] = {
        {game::BallToyColor::Red, "Red"},       {game::BallToyColor::Green, "Green"},
        {game::BallToyColor::Blue, "Blue"},     {game::BallToyColor::Orange, "Orange"},
        {game::BallToyColor::Yellow, "Yellow"},
    };
};
