#pragma once

namespace game {

// What the player sees of the product itself: the window title and version.
struct GameInfo {
    static const char* DisplayName();
    static const char* Version();
};

} // namespace game
