/*
 * Runs the game through a shell pipe, gathers its output until the pipe ends, then decodes the
 * wait status.
 */
#include "tests/play/RunGame.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace play_tests {

GameRun RunGame(const std::string& arguments, const std::string& environment) {
    GameRun run;
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") + "'" +
                                ROLLCRUSH_BINARY + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    // A line over 4095 characters arrives in pieces, which appending joins again.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.output += buffer.data();
    const int status = ::pclose(pipe);
    // WEXITSTATUS is meaningful only after a normal exit; other endings give -1, like a failed
    // popen.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace play_tests
