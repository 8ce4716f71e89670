#pragma once

#include "engine/scene/Component.h"

namespace game {

// The banner: a strip along the bottom of the screen on its own canvas above
// the game's pages. It catches taps on itself only; the rest of the screen
// stays the game's. Made by the kit when the banner is first shown and kept
// for the rest of the run (it survives scene changes).
class TarvoBanner : public engine::Component {
public:
    // Height of the strip in canvas units of the 1080×1920 reference screen.
    static constexpr float HEIGHT = 150;

    // Makes the banner's object and content.
    static TarvoBanner* Create();
};

} // namespace game
