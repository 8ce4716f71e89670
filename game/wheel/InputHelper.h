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
};

} // namespace game
