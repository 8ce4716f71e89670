#pragma once

#include "engine/app/Options.h"
#include "game/kit/TarvoMode.h"

#include <optional>
#include <string>

namespace game {

// The game's own options on the command line, beside the engine's ones:
//   [--autoplay LEVELS] [--ads simulated|instant|none] [--report FILE] [--debug]
// The bot plays with adverts that answer at once unless --ads is given, so
// the options keep whether --ads was given at all.
class GameOptions {
public:
    std::optional<int> autoplay;  // levels for the bot to play
    std::optional<TarvoMode> ads; // as given; AdsMode() applies the default
    std::string report;           // JSON lines of the autoplay attempts
    bool debug = false;           // the developer panel during play

    // The kit's mode: as given, else instant for the bot and simulated for a player.
    TarvoMode AdsMode() const;

    // The game's part of the command line: its name, its description and its
    // options, which store their values in this object (it must outlive the
    // parse). An unwritable --report stops the run before it starts.
    engine::AppCommandLine CommandLine();
};

} // namespace game
