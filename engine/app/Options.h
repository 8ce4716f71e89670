#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What the command line asked for:
//   rollcrush [--data-dir DIR] [--seed N] [--headless] [--frames N]
//             [--autoplay LEVELS] [--ads simulated|instant|none]
//             [--report FILE] [--screenshot FILE] [--window WxH] [--debug]
struct Options {
    std::string dataDir;                // empty: the platform's per-user folder
    std::optional<std::uint64_t> seed;  // empty: unseeded
    bool headless = false;              // no window, stepped clock of 1/60 s
    bool debug = false;                 // the developer panel during play
    std::optional<std::int64_t> frames; // stop after this many frames
    std::optional<int> autoplay;        // levels for the bot to play
    std::string ads = "simulated";      // simulated, instant or none
    std::string report;                 // JSON lines of the autoplay attempts
    std::string screenshot;             // PNG of the last frame
    int windowWidth = 540;
    int windowHeight = 960;
};

// The outcome of reading the command line: either options to run with, or a
// message to print and an exit code (0 for --help, 2 for a bad command line).
struct CommandLine {
    Options options;
    bool exit = false;
    int exitCode = 0;
    std::string message;
};

// Reads the command line; never exits the process itself.
CommandLine ParseCommandLine(int argc, const char* const* argv);

} // namespace engine
