/*
 * Pairs each tube colour with the name that JSON records use for it, so a new enumerator needs its
 * own table row.
 */
#pragma once

#include "engine/core/EnumTable.h"

#include <cstdint>

namespace game {

// Colours of a toothpaste tube.
enum class PasteColors : std::int32_t {
    Red = 0,
    Blue = 1,
    Green = 2,
};

} // namespace game

template <> struct engine::EnumTable<game::PasteColors> {
    static constexpr engine::EnumEntry<game::PasteColors> entries[] = {
        {game::PasteColors::Red, "Red"},
        {game::PasteColors::Blue, "Blue"},
        {game::PasteColors::Green, "Green"},
    };
};
