#pragma once

#include "engine/core/EnumTable.h"

#include <cstdint>

namespace game {

// The shop's tabs. A value is also the tab's page index in the shop's
// sideways view.
enum class ShopPageState : std::int32_t {
    REGULAR = 0,
    EPIC = 1,
    LEGENDARY = 2,
};

} // namespace game

template <> struct engine::EnumTable<game::ShopPageState> {
    static constexpr engine::EnumEntry<game::ShopPageState> entries[] = {
        {game::ShopPageState::REGULAR, "REGULAR"},
        {game::ShopPageState::EPIC, "EPIC"},
        {game::ShopPageState::LEGENDARY, "LEGENDARY"},
    };
};
