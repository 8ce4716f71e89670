#pragma once

namespace game {

// F12 saves what the window shows as a PNG in the player's data folder
// ("screenshot-1.png", "screenshot-2.png", ...), and says where in the log.
// Attached once per launch; it listens to the frame loop's SDL events.
class ScreenshotKey {
public:
    static void Attach();
};

} // namespace game
