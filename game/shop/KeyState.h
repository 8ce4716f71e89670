#pragma once

#include "engine/core/EnumTable.h"

#include <cstdint>

namespace game {

// Whether a key icon is lit (a key held) or not.
enum class KeyState : std::int32_t {
    Disable = 0,
    Enable = 1,
};

} // namespace game

template <> struct engine::EnumTable<game::KeyState> {
    static constexpr engine::EnumEntry<game::KeyState> entries[] = {
        {game::KeyState::Disable, "Disable"},
        {game::KeyState::Enable, "Enable"},
    };
};
