#pragma once

#include "game/kit/TarvoConfig.h"

namespace game {

// Starts the publisher's service kit. The boot code calls init once, before
// the first scene is loaded; the kit then initialises on the frames that
// follow while the start-up scene plays.
class TarvoApp {
public:
    // Builds the start-up configuration and hands it to the kit.
    static void init();
    // The game's configuration for the kit: its display name and the keys
    // supplied with the build settings; no ad unit ids.
    static TarvoConfig Config();

    // The keys supplied with the build settings (empty unless configured).
    static const char* ConfiguredAppKey();
    static const char* ConfiguredAttributionKey();
};

} // namespace game
