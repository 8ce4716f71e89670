#pragma once

namespace game {

// The game's story in the log, for whoever runs it from a terminal or a
// script: each level made ready, started, won or lost, each object crushed
// with how far the wheel has rolled since play began, and on quitting the
// frame rate of the run, where the wheel stands and how far it rolled since
// play began. Information lines only; nothing is stored. Attached once
// per launch by the boot.
class SessionLog {
public:
    // Starts listening to the game flow and to the end of the frame loop.
    static void Attach();
};

} // namespace game
