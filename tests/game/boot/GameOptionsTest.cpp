/*
 * Runs argument lists through the engine's command-line parser with the game's options bound to a
 * GameOptions, then checks the stored values and the exit result. Parse() is the shared path:
 * accepted values land in the object passed in, while the returned line says whether to exit, with
 * which code and message. Each case therefore starts from a new GameOptions, or values from the
 * one before would carry over.
 */
#include "game/boot/GameOptions.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::GameOptions;
using game::TarvoMode;

namespace {
// The list is taken by value because the program name has to go in front, where argv[0] is
// expected.
engine::CommandLine Parse(GameOptions& options, std::vector<const char*> args) {
    args.insert(args.begin(), "rollcrush");
    return engine::ParseCommandLine(static_cast<int>(args.size()), args.data(), options.CommandLine());
}
} // namespace

TEST(GameOptions, TheBotGetsInstantAdvertsUnlessAModeIsGiven) {
    struct Case {
        std::vector<const char*> args;
        TarvoMode mode;
    };
    // A bot run switches the default from Simulated to Instant, but a mode given by hand wins, as
    // the third case shows. Both the "--ads=none" and the "--ads instant" spelling are accepted.
    const Case cases[] = {
        {{}, TarvoMode::Simulated},
        {{"--autoplay", "3"}, TarvoMode::Instant},
        {{"--autoplay", "3", "--ads", "simulated"}, TarvoMode::Simulated},
        {{"--ads=none"}, TarvoMode::None},
        {{"--ads", "instant", "--headless"}, TarvoMode::Instant},
    };
    for (const Case& c : cases) {
        GameOptions options;
        const engine::CommandLine line = Parse(options, c.args);
        ASSERT_FALSE(line.exit) << line.message;
        EXPECT_EQ(options.AdsMode(), c.mode) << (c.args.empty() ? "" : c.args.back());
    }
    GameOptions bot;
    ASSERT_FALSE(Parse(bot, {"--autoplay", "20", "--report", "r.jsonl", "--frames", "9"}).exit);
    EXPECT_EQ(bot.autoplay, 20);
    EXPECT_EQ(bot.report, "r.jsonl");
    // The field stays unset when no mode is given; AdsMode() works out the default instead of the
    // parser storing one.
    EXPECT_FALSE(bot.ads);
}

TEST(GameOptions, BadOrUnusableValuesExitWithTwoAndSayWhy) {
    const testing_support::TempFolder dir;
    // Both paths are kept in named strings because the cases hold raw character pointers, which
    // would dangle if taken from temporaries.
    const std::string reportInMissingFolder = (dir / "no" / "r.jsonl").string();
    const std::string folder = dir.String();
    struct Case {
        std::vector<const char*> args;
        const char* mentioned;
    };
    // The last path has an existing parent and is no folder, so it gets as far as the write check,
    // which fails because /proc takes no new files.
    const Case cases[] = {
        {{"--autoplay", "0"}, "--autoplay"},
        {{"--autoplay", "-2"}, "--autoplay"},
        {{"--ads", "loud"}, "loud"},
        {{"--report", reportInMissingFolder.c_str()}, "does not exist"},
        {{"--report", folder.c_str()}, "is a folder"},
        {{"--report", "/proc/rollcrush-report.jsonl"}, "cannot be written"},
    };
    for (const Case& c : cases) {
        GameOptions options;
        const engine::CommandLine line = Parse(options, c.args);
        // Reads two arguments, so every case in the table needs at least an option and its value.
        SCOPED_TRACE(std::string(c.args[0]) + " " + c.args[1]);
        EXPECT_TRUE(line.exit);
        EXPECT_EQ(line.exitCode, 2);
        // Searching backwards from position 0 can match only there, so this tests that the message
        // starts with the prefix.
        EXPECT_EQ(line.message.rfind("rollcrush: ", 0), 0u) << line.message;
        EXPECT_NE(line.message.find(c.mentioned), std::string::npos) << line.message;
    }
}

TEST(GameOptions, HelpNamesTheGameAndListsItsOptions) {
    GameOptions options;
    const engine::CommandLine help = Parse(options, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* text : {"Roll & Crush", "--autoplay", "--ads", "--report", "--data-dir", "--window"})
        EXPECT_NE(help.message.find(text), std::string::npos) << text;
}
