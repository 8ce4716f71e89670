#pragma once

namespace game {

// The game's start-up: the static subsystems started in one fixed order when
// the game scene's ApplicationObserver is created, before any level exists
// (the game controller builds the first level only once the whole scene has
// been created). The frame runs it; the game flow hands it over, since only
// this floor knows every subsystem.
class StartupSequence {
public:
    // Makes the frame run the sequence (RegisterAppComponents does this).
    static void Install();
    // Frame rate and animation room first, then every subsystem in order.
    static void Run();
};

} // namespace game
