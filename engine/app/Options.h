#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace CLI {
class App;
class Validator;
} // namespace CLI

namespace engine {

// What the command line asked of the engine:
//   [--data-dir DIR] [--seed N] [--headless] [--frames N] [--screenshot FILE] [--window WxH]
//   [--render-scale auto|S]
// A game adds its own options beside these (AppCommandLine).
struct Options {
    std::string dataDir;                // empty: the platform's per-user folder
    std::optional<std::uint64_t> seed;  // empty: unseeded
    bool headless = false;              // no window, stepped clock of 1/60 s
    std::optional<std::int64_t> frames; // stop after this many frames
    std::string screenshot;             // PNG of the last frame
    int windowWidth = 540;
    int windowHeight = 960;
    float renderScale = 0; // the 3D scene's scale, 0.5..1; 0: auto (the renderer's choice)
};

// The largest window side accepted: beyond it no display or GPU of ours
// could hold the frame (a 8192 x 8192 frame already takes 256 MB).
inline constexpr int MAX_WINDOW_SIDE = 8192;

// What the game brings to the command line: its name and description for
// --help, and its own options. `addOptions` adds them to the parser, with
// callbacks that store each value in the game's own settings (so the game
// knows which were given). `check` runs after a successful parse and returns
// what makes the game's options unusable, or an empty string.
struct AppCommandLine {
    std::string program = "game";
    std::string description;
    std::function<void(CLI::App&)> addOptions;
    std::function<std::string()> check;
};

// The outcome of reading the command line: either options to run with, or a
// message to print and an exit code (0 for --help, 2 for a bad command line
// or for options that cannot work, such as a data folder that cannot be
// made or a screenshot file that cannot be written).
struct CommandLine {
    Options options;
    bool exit = false;
    int exitCode = 0;
    std::string message;
};

// Reads the command line; never exits the process itself.
CommandLine ParseCommandLine(int argc, const char* const* argv, const AppCommandLine& game = {});

// Accepts whole numbers from min to max written plainly ("7", not "+7" or
// "7.0"). Numbers are checked as text before the parser converts them: its
// conversion would wrap "-5" or an overflowing value into some other number.
CLI::Validator WholeNumber(std::uint64_t min, std::uint64_t max);

// Why files cannot be written into this folder as a data folder, or empty
// when they can. The folder may be missing as long as its parent exists (it
// is made then); a folder that exists but cannot be written passes only when
// it already holds files, which can still be read.
std::string DataFolderProblem(const std::string& dir);
// Why this file cannot be written, or empty when it can. The check leaves no
// trace: an existing file is opened for appending, a new one is removed again.
std::string WritableFileProblem(const std::string& file);

} // namespace engine
