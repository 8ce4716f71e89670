/*
 * Turns the command line into the game's option values and settles the advert mode that follows
 * from them. CommandLine returns callbacks that write into this object during the parse, and a
 * check that looks at the report path they stored.
 */
#include "game/boot/GameOptions.h"

#include "game/common/GameInfo.h"

#include <CLI/CLI.hpp>
#include <limits>

namespace game {

// `--autoplay 3` alone gives Instant; with `--ads simulated` added, the given mode wins.
TarvoMode GameOptions::AdsMode() const {
    if (ads)
        return *ads;
    return autoplay ? TarvoMode::Instant : TarvoMode::Simulated;
}

engine::AppCommandLine GameOptions::CommandLine() {
    engine::AppCommandLine line;
    line.program = "rollcrush";
    line.description = std::string(GameInfo::DisplayName()) +
                       ": swipe to roll the wheel, crush everything, dodge the hazards.";
    line.addOptions = [this](CLI::App& app) {
        // The callback runs only when the option is given, so `autoplay` stays empty for a player.
        app.add_option_function<int>(
               "--autoplay", [this](const int& levels) { autoplay = levels; },
               "Let the bot play this many levels, then exit")
            ->check(engine::WholeNumber(1, std::numeric_limits<int>::max()));
        app.add_option_function<std::string>(
               "--ads", [this](const std::string& name) { ads = TarvoModeFromName(name); },
               "Advertising: simulated (default; instant for the bot), instant or none")
            ->check(CLI::IsMember({"simulated", "instant", "none"}));
        app.add_option("--report", report, "Write the autoplay attempts as JSON lines to this file");
        app.add_flag("--debug", debug, "Show the developer panel while a level is played");
    };
    // The program name is copied into the check, because `line` is gone when it runs. An empty
    // answer means no problem.
    line.check = [this, program = line.program]() -> std::string {
        if (report.empty())
            return {};
        const std::string why = engine::WritableFileProblem(report);
        return why.empty() ? why : program + ": --report \"" + report + "\" cannot be used: " + why;
    };
    return line;
}

} // namespace game
