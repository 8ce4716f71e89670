/*
 * Keeps a single copy of the last win, which Remember overwrites whole and the reset hook returns
 * to defaults.
 */
#include "game/progress/WonLevel.h"

#include "engine/core/Reset.h"

namespace game {
namespace {

WonLevel& Slot() {
    static WonLevel last;
    return last;
}

const engine::ResetHook RESET{[] { Slot() = WonLevel{}; }};

} // namespace

const WonLevel& WonLevel::Last() {
    return Slot();
}

void WonLevel::Remember(const WonLevel& won) {
    Slot() = won;
}

} // namespace game
