#pragma once

#include "engine/input/Input.h"

#include <vector>

namespace game {

// The game's one door to the platform's touch list.
class InputHelper {
public:
    // The current touches, in the platform's order (the engine's own list,
    // read as it stands; a frame of play copies nothing).
    static const std::vector<engine::Touch>& GetTouches();

    // Screen pixels per pixel of the 1080 x 1920 reference screen the pages
    // are laid out on, fitted whole the way their canvases fit it. A finger's
    // travel divided by it is the same on a small window and a large phone.
    static float PixelsPerReferencePixel();
};

} // namespace game
