/*
 * Turns the command line into Options, or into a message and exit code that tell the caller to
 * stop. Validators refuse malformed text during the parse, and the accepted text is converted
 * afterwards. Then the data folder and the screenshot file are tried out on the real file system,
 * and the game's own check comes last. The first problem found ends the checks. The trials remove
 * the files and folders they create.
 */
#include "engine/app/Options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {
namespace fs = std::filesystem;

// The whole text must be the number: "540px" stops at the p and is refused. `out` may be
// overwritten even on failure, as "-5" stores -5 before the range test fails.
bool ParsePositive(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= MAX_WINDOW_SIDE;
}

// "540x960" into a width and a height.
bool ParseWindow(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "540x960x2" leaves "960x2" as the height, which ParsePositive
    // refuses.
    const std::size_t x = text.find('x');
    return x != std::string::npos && ParsePositive(std::string_view(text).substr(0, x), width) &&
           ParsePositive(std::string_view(text).substr(x + 1), height);
}

// "auto" (0) or a scale from 0.5 to 1 written plainly in digits ("0.75", "1").
bool ParseRenderScale(const std::string& text, float& scale) {
    if (text == "auto") {
        // 0 lies outside the accepted scales, so it cannot be mistaken for a chosen one.
        scale = 0;
        return true;
    }
    // strtof alone would also take leading blanks, signs, exponents, hex and "nan". Requiring a
    // digit first refuses ".75" as well.
    const bool plain = !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) != 0 &&
                       text.find_first_not_of("0123456789.") == std::string::npos;
    if (!plain)
        return false;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // "0.5.1" passes the character test, but strtof stops at the second dot, so the end does not
    // match.
    if (end != text.c_str() + text.size() || !(value >= 0.5f && value <= 1.0f))
        return false;
    scale = value;
    return true;
}

// A probe file name no other process picks at the same moment.
fs::path ProbeIn(const fs::path& dir) {
    return dir / (".write-test-" + std::to_string(::getpid()));
}

// Tries a real write instead of reading permissions, which say nothing of a full disk.
bool CanCreateFileIn(const fs::path& dir) {
    const fs::path probe = ProbeIn(dir);
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fputs("ok", f) >= 0;
    // The text may sit in the stream's buffer until now, so a failed write can first show up in
    // fclose.
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    fs::remove(probe, ec);
    return written && closed;
}

bool HoldsFiles(const fs::path& dir) {
    std::error_code ec;
    // On an error the iterator equals the end, so a folder that cannot be listed counts as empty.
    return fs::directory_iterator(dir, ec) != fs::directory_iterator();
}

// Fails the parse with a message once the options are read.
std::string Unusable(const std::string& program, const std::string& option, const std::string& value,
                     const std::string& problem) {
    return program + ": " + option + " \"" + value + "\" cannot be used: " + problem;
}
} // namespace

// Builds a check that returns an empty string for good text and the complaint otherwise. Numbers
// too big for 64 bits fail in from_chars instead of wrapping, and "12abc" fails because parsing
// stops before the end.
CLI::Validator WholeNumber(std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (!text.empty() && text[0] != '-' && text[0] != '+' && ec == std::errc() && ptr == end &&
                value >= min && value <= max)
                return std::string();
            return "\"" + text + "\" is not a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max);
        },
        "N");
}

// Returns an empty string when the folder will do. A missing folder is acceptable if it can be
// created inside an existing one.
std::string DataFolderProblem(const std::string& given) {
    if (given.empty())
        return "it is empty (leave the option out for the per-user folder)";
    std::string trimmed = given;
    // With its slash, "saves/" would have "saves" as its parent, and the check below would look
    // for the very folder that is missing. A lone "/" stays.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const fs::path dir(trimmed);
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status) && !fs::is_directory(status))
        return "it is a file, not a folder";
    if (!fs::exists(status)) {
        // A bare name such as "saves" has no parent path, so the current folder stands in.
        const fs::path parent = dir.has_parent_path() ? dir.parent_path() : fs::path(".");
        if (!fs::is_directory(parent, ec))
            return "the folder above it, " + parent.string() + ", does not exist";
        // Made here to prove it can be, and removed again: the data folder makes it for real.
        if (!fs::create_directory(dir, ec))
            return "it cannot be created (" + (ec ? ec.message() : std::string("unknown reason")) + ")";
        // Kept in a variable because the probe needs the folder, which is removed before the
        // answer is returned.
        const bool writable = CanCreateFileIn(dir);
        fs::remove(dir, ec);
        return writable ? std::string() : "no file can be written in it";
    }
    // A folder that cannot be written still passes if it has any entry, since there may be a save
    // to read.
    if (CanCreateFileIn(dir) || HoldsFiles(dir))
        return {};
    return "no file can be written in it, and it holds no save to read";
}

std::string WritableFileProblem(const std::string& file) {
    if (file.empty())
        return "the file name is empty";
    const fs::path path(file);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status))
        return "it is a folder";
    // Noted before the open below, which creates a missing file and would hide the difference.
    const bool existed = fs::exists(status);
    if (!existed) {
        const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
        if (!fs::is_directory(parent, ec))
            return "the folder " + parent.string() + " does not exist";
    }
    // Appending leaves an existing file as it is; a new one is removed again.
    std::FILE* f = std::fopen(file.c_str(), "ab");
    if (!f)
        return std::string("it cannot be written (") + std::strerror(errno) + ")";
    std::fclose(f);
    // Only a file this check made is removed; an earlier screenshot stays.
    if (!existed)
        fs::remove(path, ec);
    return {};
}

CommandLine ParseCommandLine(int argc, const char* const* argv, const AppCommandLine& game) {
    CommandLine result;
    Options& o = result.options;
    CLI::App app{game.description, game.program};
    // Parsed into locals first; they reach the options only if given, so "--seed 0" differs from
    // no seed at all.
    std::uint64_t seed = 0;
    std::int64_t frames = 0;
    std::string window;
    std::string renderScale;

    app.add_option("--data-dir", o.dataDir, "Folder of the player's data (default: the per-user folder)");
    app.add_option("--seed", seed, "Seed of the shared random generator (default: unseeded)")
        ->check(WholeNumber(0, std::numeric_limits<std::uint64_t>::max()));
    app.add_flag("--headless", o.headless, "Run without a window on a stepped 1/60 s clock");
    app.add_option("--frames", frames, "Stop after this many frames")
        ->check(WholeNumber(0, std::numeric_limits<std::int64_t>::max()));
    app.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG file");
    app.add_option("--window", window, "Window size as WIDTHxHEIGHT (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Scratch values: the validator only judges the text, and the options keep their
                // defaults until the parse has succeeded.
                int w = 0, h = 0;
                return ParseWindow(text, w, h)
                           ? std::string()
                           : "\"" + text + "\" is not WIDTHxHEIGHT, such as 540x960, with sides from 1 to " +
                                 std::to_string(MAX_WINDOW_SIDE);
            },
            "WxH"));
    app.add_option(
           "--render-scale", renderScale,
           "Scale of the 3D scene's pixels, from 0.5 to 1, or auto to follow the frame rate (default: auto "
           "in a window, 1 headless)")
        ->check(CLI::Validator(
            [](std::string& text) {
                float scale = 0;
                return ParseRenderScale(text, scale)
                           ? std::string()
                           : "\"" + text + "\" is not auto or a scale from 0.5 to 1, such as 0.75";
            },
            "auto|S"));
    // The game must not reuse a name registered above: CLI11 throws on a duplicate, and this call
    // is outside the try block.
    if (game.addOptions)
        game.addOptions(app);

    std::vector<std::string> args;
    // CLI11 takes a vector of arguments last first, without the program name: "--seed 7" is passed
    // as "7", "--seed".
    for (int i = argc - 1; i > 0; --i)
        args.emplace_back(argv[i]);
    try {
        app.parse(args);
    } catch (const CLI::ParseError& e) {
        result.exit = true;
        // CLI11 also throws for --help, with the Success code, so that case ends with the help
        // text and exit code 0.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            result.message = app.help();
            result.exitCode = 0;
        } else {
            result.message =
                game.program + ": " + e.what() + "\nRun " + game.program + " --help for the options.";
            result.exitCode = 2;
        }
        return result;
    }
    if (app.count("--seed"))
        o.seed = seed;
    if (app.count("--frames"))
        o.frames = frames;
    // The validator has accepted this text, so the result needs no second test.
    if (!window.empty())
        ParseWindow(window, o.windowWidth, o.windowHeight);
    if (!renderScale.empty())
        ParseRenderScale(renderScale, o.renderScale);

    // Options that parse but cannot work stop the run before anything starts.
    std::string problem;
    // Tests the count, not the text, so an empty folder name given explicitly is refused while a
    // left-out option passes.
    if (app.count("--data-dir")) {
        if (const std::string why = DataFolderProblem(o.dataDir); !why.empty())
            problem = Unusable(game.program, "--data-dir", o.dataDir, why);
    }
    // Skipped after an earlier problem, so one message is reported and no further file is touched.
    if (problem.empty() && app.count("--screenshot")) {
        if (const std::string why = WritableFileProblem(o.screenshot); !why.empty())
            problem = Unusable(game.program, "--screenshot", o.screenshot, why);
    }
    // Runs after the parse, when the values of the game's own options are in place; an empty
    // answer means no problem.
    if (problem.empty() && game.check)
        problem = game.check();
    if (!problem.empty()) {
        result.exit = true;
        result.exitCode = 2;
        result.message = problem;
    }
    return result;
}

} // namespace engine
