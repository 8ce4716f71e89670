#pragma once

#include <string>

namespace play_tests {

// What a run of the game binary printed and how it ended.
struct GameRun {
    int exitCode = -1;
    std::string output; // standard output and error, interleaved
};

// Runs the game binary of this build with `arguments` (already quoted for the
// shell) under the environment settings in `environment` ("NAME=value ...",
// may be empty), and waits for it to end.
GameRun RunGame(const std::string& arguments, const std::string& environment = "");

} // namespace play_tests
