#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"

namespace game {

// Whether play is running, and the announcements of its changes: the part of
// the game flow that rooms below it (the wheel) listen to. The game controller
// (app/) is the one writer; it inherits these, so GameController::GameStarted
// and PlayState::GameStarted are the same event.
class PlayState {
public:
    // Raised each time IsGameStarted is written true.
    static inline engine::Event<> GameStarted;
    // Raised each time IsGameStarted is written false, even when it already was.
    static inline engine::Event<> GameStopped;

    // Whether play is running.
    static bool IsGameStarted() { return _isGameStarted; }

protected:
    static inline bool _isGameStarted = false;

private:
    static inline engine::ResetHook _reset{[] {
        _isGameStarted = false;
        GameStarted.Clear();
        GameStopped.Clear();
    }};
};

} // namespace game
