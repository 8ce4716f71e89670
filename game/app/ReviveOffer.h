#pragma once

#include "engine/core/Reset.h"
#include "engine/scene/Object.h"

namespace game {

class Wheel;

// The second chance of a killed wheel. When the wheel dies while a rewarded
// video is ready and the attempt has not been revived yet, the revive page is
// offered instead of the defeat screen; a watched video puts the wheel back on
// the road just before the hazard that killed it, at rest, and play goes on.
// One revive per attempt: an attempt begins when play starts from the game
// page. A static holder of the game flow.
class ReviveOffer {
public:
    // Decides what a death leads to: true when the revive page was opened
    // (play stays started, the wheel waits dead), false when the caller
    // should lose the level now.
    static bool Offer(Wheel& wheel);
    // The video was watched: the wheel killed last lives again before its hazard.
    static void Revive();
    // A new attempt began: its first death may be offered a revive again.
    static void NewAttempt();

    // How many revives this run has granted (the bot's report reads it).
    static int RevivesUsed() { return _revivesUsed; }
    // Whether the current attempt has used its revive.
    static bool IsRevived() { return _revived; }

private:
    static inline engine::Ref<Wheel> _wheel;
    static inline bool _revived = false;
    static inline int _revivesUsed = 0;
    static inline engine::ResetHook _reset{[] {
        _wheel = {};
        _revived = false;
        _revivesUsed = 0;
    }};
};

} // namespace game
