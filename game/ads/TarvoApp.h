#pragma once

namespace game {

// Starts the publisher's service kit. The boot code calls init once, before
// the first scene is loaded; the kit then initialises on the frames that
// follow while the start-up scene plays.
class TarvoApp {
public:
    // Builds the start-up configuration with the build's application key and hands it to the kit.
    static void init();
};

} // namespace game
