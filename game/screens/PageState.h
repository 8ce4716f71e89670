#pragma once

#include "engine/core/EnumTable.h"

#include <cstdint>

namespace game {

// Whether a page is shown or hidden (stored in the scene as a page's initial state).
enum class PageState : std::int32_t {
    Open = 0,
    Close = 1,
};

} // namespace game

template <> struct engine::EnumTable<game::PageState> {
    static constexpr engine::EnumEntry<game::PageState> entries[] = {
        {game::PageState::Open, "Open"},
        {game::PageState::Close, "Close"},
    };
};
