#include "engine/app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <limits>

namespace engine {
namespace {
constexpr int MAX_WINDOW_SIDE = 16384;

bool ParsePositive(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= MAX_WINDOW_SIDE;
}

// Numbers are checked as text before CLI11 converts them: its conversion
// would wrap "-5" or an overflowing value into some other number silently.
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

// "540x960" into a width and a height.
bool ParseWindow(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    return x != std::string::npos && ParsePositive(std::string_view(text).substr(0, x), width) &&
           ParsePositive(std::string_view(text).substr(x + 1), height);
}
} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    Options& o = result.options;
    CLI::App app{"Roll & Crush: swipe to roll the wheel, crush everything, dodge the hazards.", "rollcrush"};
    std::uint64_t seed = 0;
    std::int64_t frames = 0;
    int autoplay = 0;
    std::string window;

    app.add_option("--data-dir", o.dataDir, "Folder of the player's data (default: the per-user folder)");
    app.add_option("--seed", seed, "Seed of the shared random generator (default: unseeded)")
        ->check(WholeNumber(0, std::numeric_limits<std::uint64_t>::max()));
    app.add_flag("--headless", o.headless, "Run without a window on a stepped 1/60 s clock");
    app.add_flag("--debug", o.debug, "Show the developer panel while a level is played");
    app.add_option("--frames", frames, "Stop after this many frames")
        ->check(WholeNumber(0, std::numeric_limits<std::int64_t>::max()));
    app.add_option("--autoplay", autoplay, "Let the bot play this many levels, then exit")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()));
    app.add_option("--ads", o.ads, "Advertising: simulated, instant or none")
        ->check(CLI::IsMember({"simulated", "instant", "none"}));
    app.add_option("--report", o.report, "Write the autoplay attempts as JSON lines to this file");
    app.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG file");
    app.add_option("--window", window, "Window size as WIDTHxHEIGHT (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& text) {
                int w = 0, h = 0;
                return ParseWindow(text, w, h) ? std::string()
                                               : "\"" + text + "\" is not WIDTHxHEIGHT, such as 540x960";
            },
            "WxH"));

    std::vector<std::string> args;
    for (int i = argc - 1; i > 0; --i)
        args.emplace_back(argv[i]);
    try {
        app.parse(args);
    } catch (const CLI::ParseError& e) {
        result.exit = true;
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            result.message = app.help();
            result.exitCode = 0;
        } else {
            result.message =
                std::string("rollcrush: ") + e.what() + "\nRun rollcrush --help for the options.";
            result.exitCode = 2;
        }
        return result;
    }
    if (app.count("--seed"))
        o.seed = seed;
    if (app.count("--frames"))
        o.frames = frames;
    if (app.count("--autoplay"))
        o.autoplay = autoplay;
    if (!window.empty())
        ParseWindow(window, o.windowWidth, o.windowHeight);
    return result;
}

} // namespace engine
