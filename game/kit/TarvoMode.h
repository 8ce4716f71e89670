#pragma once

#include "engine/core/EnumTable.h"

#include <optional>
#include <string_view>

namespace game {

// How the offline kit answers ad requests. Simulated shows the real overlays
// and waits for the player; Instant answers every request at once without
// showing anything (every rewarded video counts as watched, every interstitial
// closes as soon as it opens), for the bot and quick runs; None has no ads at
// all (nothing is available, rewarded videos are never earned).
enum class TarvoMode {
    Simulated,
    Instant,
    None,
};

// The mode named on the command line ("simulated", "instant", "none"); empty
// for any other text.
std::optional<TarvoMode> TarvoModeFromName(std::string_view name);

} // namespace game

template <> struct engine::EnumTable<game::TarvoMode> {
    static constexpr engine::EnumEntry<game::TarvoMode> entries[] = {
        {game::TarvoMode::Simulated, "simulated"},
        {game::TarvoMode::Instant, "instant"},
        {game::TarvoMode::None, "none"},
    };
};
