#pragma once

#include "engine/input/Input.h"

#include <vector>

namespace game {

// The game's one door to the platform's touch list.
class InputHelper {
public:
    // A new list of the current touches, in the platform's order.
    static std::vector<engine::Touch> GetTouches();
};

} // namespace game
