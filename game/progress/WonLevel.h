#pragma once

#include "game/progress/BoxRewardController.h"

namespace game {

// The level last won, as it stood before the win's one commit: the number the
// finish pages show, the crystals the win paid and what it did to the box.
// The commit itself (crystals, keys, box step or claim, both level numbers
// and the analytics counter) is made by the game flow the moment the level
// is won; the finish pages only show it, so a quit or a kill on them never
// replays a level that was paid. A static holder; main thread only.
class WonLevel {
public:
    int level = 1;
    int crystals = 0;
    bool bonus = false;
    BoxStep box;

    // The level won last (level 1, nothing paid, before any win of this launch).
    static const WonLevel& Last();
    static void Remember(const WonLevel& won);
};

} // namespace game
