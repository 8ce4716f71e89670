/*
 * Checks how a command line becomes a CommandLine: either filled options, or an exit flag with a
 * code and a message. The tests parse through one helper that adds the program name, so their
 * lists hold just what a user would type. Refusals must give exit code 2 and help 0, and the
 * tables of bad arguments look for a fragment of the message, not its whole text. The path tests
 * work in a temporary folder, because those checks look at the real disk and must leave it as it
 * was.
 */
#include "engine/app/Options.h"

#include "tests/support/TempFolder.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::CommandLine;
using engine::ParseCommandLine;

namespace {
CommandLine Parse(std::vector<const char*> args, const engine::AppCommandLine& app = {}) {
    // The first element of argv is the program's name, not an argument, so one is put in front;
    // without it the first real argument would be taken for the name. The list was passed by
    // value, so the caller's copy stays as it was.
    args.insert(args.begin(), "game");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), app);
}
} // namespace

TEST(ParseCommandLine, ReadsEveryOption) {
    const testing_support::TempFolder dir;
    // The argument list holds bare pointers into these two strings, so they must live until Parse
    // returns. Neither path exists yet, but their parent folder does, which is enough for both
    // options.
    const std::string data = (dir / "d").string();
    const std::string shot = (dir / "s.png").string();
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed or
    // narrower type would show up below.
    const CommandLine c =
        Parse({"--data-dir", data.c_str(), "--seed", "18446744073709551615", "--headless", "--frames", "10",
               "--screenshot", shot.c_str(), "--window", "1080x1920", "--render-scale", "0.75"});
    // A refused parse ends the test here with the parser's own message, instead of failing on one
    // field after another.
    ASSERT_FALSE(c.exit) << c.message;
    EXPECT_EQ(c.options.dataDir, data);
    EXPECT_EQ(c.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(c.options.headless);
    EXPECT_EQ(c.options.frames, 10);
    EXPECT_EQ(c.options.screenshot, shot);
    EXPECT_EQ(c.options.windowWidth, 1080);
    EXPECT_EQ(c.options.windowHeight, 1920);
    EXPECT_FLOAT_EQ(c.options.renderScale, 0.75f);
    // "auto" is stored as 0, the same as the default. That lies outside the accepted range of 0.5
    // to 1, so it cannot be confused with a scale someone typed.
    EXPECT_EQ(Parse({"--render-scale", "auto"}).options.renderScale, 0.0f);
}

TEST(ParseCommandLine, DefaultsWithoutArguments) {
    const CommandLine c = Parse({});
    ASSERT_FALSE(c.exit);
    EXPECT_EQ(c.options.dataDir, "");
    EXPECT_FALSE(c.options.seed);
    EXPECT_FALSE(c.options.headless);
    EXPECT_FALSE(c.options.frames);
    // The defaults differ from the 1080x1920 passed in ReadsEveryOption, so a parser that ignored
    // --window would be caught there.
    EXPECT_EQ(c.options.windowWidth, 540);
    EXPECT_EQ(c.options.windowHeight, 960);
    EXPECT_EQ(c.options.renderScale, 0.0f);
}

TEST(ParseCommandLine, BadArgumentsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<const char*> args;
        const char* mentioned; // the message names the problem
    };
    // Several rows sit at an edge. The seed of twenty nines is above 2^64 - 1 and must not wrap or
    // clamp. "1x" and "0.75x" begin with a valid number, so the whole text has to be used up. 8193
    // is one past the longest side. "nan" compares false with both ends of a range, so a test for
    // too small or too large would let it through. "Auto" shows that the word is case-sensitive.
    const Case cases[] = {
        {{"--unknown"}, "--unknown"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-1"}, "\"-1\" is not a whole number"},
        {{"--seed", "-5"}, "--seed"},
        {{"--seed", "1x"}, "1x"},
        {{"--seed", "99999999999999999999"}, "99999999999999999999"},
        {{"--frames", "+3"}, "+3"},
        {{"--seed", "1", "--seed", "2"}, "--seed"},
        {{"--autoplay", "3"}, "--autoplay"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "WIDTHxHEIGHT"},
        {{"--window", "540x960x2"}, "WIDTHxHEIGHT"},
        {{"--window", "x"}, "WIDTHxHEIGHT"},
        {{"--window", "16384x16384"}, "from 1 to 8192"},
        {{"--window", "540x8193"}, "from 1 to 8192"},
        {{"--render-scale", "0.4"}, "from 0.5 to 1"},
        {{"--render-scale", "1.5"}, "from 0.5 to 1"},
        {{"--render-scale", "-1"}, "from 0.5 to 1"},
        {{"--render-scale", "0.75x"}, "0.75x"},
        {{"--render-scale", "nan"}, "nan"},
        {{"--render-scale", "Auto"}, "Auto"},
    };
    for (const Case& c : cases) {
        // Used for the trace alone: a failure in the loop then shows which arguments were being
        // parsed.
        std::string joined;
        for (const char* a : c.args)
            joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        const CommandLine result = Parse(c.args);
        EXPECT_TRUE(result.exit);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.message.find(c.mentioned), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("--help"), std::string::npos) << result.message;
    }
}

TEST(ParseCommandLine, HelpListsTheOptionsAndExitsWithZero) {
    const CommandLine c = Parse({"--help"});
    // Help sets the same flag as a refusal; the code, 0 instead of 2, tells a caller that nothing
    // was wrong.
    EXPECT_TRUE(c.exit);
    EXPECT_EQ(c.exitCode, 0);
    for (const char* option : {"--data-dir", "--seed", "--headless", "--frames", "--screenshot", "--window"})
        EXPECT_NE(c.message.find(option), std::string::npos) << option;
}

// A game brings its name and options; they are parsed beside the engine's,
// listed in the help, and its check can stop the run like the engine's own.
TEST(ParseCommandLine, TheGameAddsItsOptionsNameAndCheck) {
    // Captured by reference: the parser writes here while Parse runs, so this variable must
    // outlive the calls that use app.
    int level = 0;
    engine::AppCommandLine app;
    app.program = "mygame";
    app.description = "My game.";
    app.addOptions = [&](CLI::App& cli) { cli.add_option("--level", level, "Level to start on"); };
    // The check also reads this by reference, so changing the text later changes the verdict
    // without building app again.
    std::string problem;
    app.check = [&] { return problem; };

    const CommandLine ok = Parse({"--level", "4", "--frames", "2"}, app);
    ASSERT_FALSE(ok.exit) << ok.message;
    EXPECT_EQ(level, 4);
    EXPECT_EQ(ok.options.frames, 2);

    const CommandLine help = Parse({"--help"}, app);
    EXPECT_NE(help.message.find("My game."), std::string::npos) << help.message;
    EXPECT_NE(help.message.find("--level"), std::string::npos) << help.message;

    // The option is bound to an int, so "x" cannot be converted. A bad value for a game's option
    // gets the same exit code as one for the engine's.
    const CommandLine bad = Parse({"--level", "x"}, app);
    EXPECT_EQ(bad.exitCode, 2);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(bad.message.rfind("mygame: ", 0), 0u) << bad.message;
    EXPECT_NE(bad.message.find("mygame --help"), std::string::npos) << bad.message;

    problem = "mygame: the level cannot be played";
    // With no arguments there is nothing to misread, so the refusal comes from the game's check,
    // and its text must arrive unaltered.
    const CommandLine refused = Parse({}, app);
    EXPECT_TRUE(refused.exit);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.message, problem);
}

// Paths that parse but cannot work stop the run before anything starts,
// and the check leaves nothing behind.
TEST(ParseCommandLine, DataFoldersAndFilesThatCannotWorkExitWithTwo) {
    const testing_support::TempFolder dir;
    const std::string file = dir.Write("a-file", "x").string();
    // Only the last folder of a data path may be new: "new-data" under an existing folder passes
    // in the next test, while here "no/such" is absent too.
    const std::string missingParent = (dir / "no" / "such" / "data").string();
    const std::string shotInFolder = (dir / "no" / "s.png").string();
    struct Case {
        std::vector<std::string> args;
        const char* mentioned;
    };
    const Case cases[] = {
        {{"--data-dir", ""}, "is empty"},
        {{"--data-dir", file}, "is a file"},
        {{"--data-dir", missingParent}, "does not exist"},
        // Not even root can make a folder there.
        {{"--data-dir", "/proc/rollcrush-data"}, "cannot be created"},
        {{"--screenshot", dir.String()}, "is a folder"},
        {{"--screenshot", shotInFolder}, "does not exist"},
        {{"--screenshot", "/proc/rollcrush-shot.png"}, "cannot be written"},
        {{"--screenshot", ""}, "is empty"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> args;
        // Quotes go around the arguments so that an empty one can still be seen in the trace.
        std::string joined;
        for (const std::string& a : c.args) {
            args.push_back(a.c_str());
            joined += "'" + a + "' ";
        }
        SCOPED_TRACE(joined);
        const CommandLine result = Parse(args);
        EXPECT_TRUE(result.exit);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.message.find(c.args[0]), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(c.mentioned), std::string::npos) << result.message;
    }
    // Only the file written above is left in the folder.
    int entries = 0;
    // The iterator stays on one level and skips "." and "..", so a probe file or a folder left
    // behind by a check would raise the count to 2.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(ParseCommandLine, UsableFoldersAndFilesPassAndAreLeftAsTheyWere) {
    const testing_support::TempFolder dir;
    const std::string fresh = (dir / "new-data").string();
    // Holds three bytes. Finding three at the end shows that testing whether the file can be
    // written neither cut it short nor added to it.
    const std::string existing = dir.Write("shot.png", "old").string();
    // With a slash at the end the last part of the path is empty and its parent is the folder
    // itself, yet it must still count as an existing folder.
    const std::string trailing = dir.String() + "/";
    for (const std::vector<const char*>& args : {std::vector<const char*>{"--data-dir", fresh.c_str()},
                                                 {"--data-dir", trailing.c_str()},
                                                 {"--screenshot", existing.c_str()}}) {
        const CommandLine c = Parse(args);
        EXPECT_FALSE(c.exit) << c.message;
    }
    // A folder to be made is made by the data folder later, not by the check.
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(std::filesystem::file_size(existing), 3u);
}
