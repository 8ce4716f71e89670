#pragma once

#include "engine/core/Reset.h"

#include <cstdint>

namespace game {

// Crystals collected in the level and not yet credited to the player's
// balance. A process-wide counter that the screens fill, read and credit.
class CrystalPickaper {
public:
    static std::int32_t CountGemsPickaped() { return _countGemsPickaped; }
    static void SetCountGemsPickaped(std::int32_t value) { _countGemsPickaped = value; }
    // Forgets the collected crystals.
    static void ClearGems() { _countGemsPickaped = 0; }
    // Credits the collected crystals to the player's balance, then forgets them.
    static void PickupGems();

private:
    static inline std::int32_t _countGemsPickaped = 0;
    static inline engine::ResetHook _reset{[] { _countGemsPickaped = 0; }};
};

} // namespace game
