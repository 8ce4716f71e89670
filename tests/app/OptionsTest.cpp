#include "engine/app/Options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::CommandLine;
using engine::ParseCommandLine;

namespace {
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "rollcrush");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}
} // namespace

TEST(ParseCommandLine, ReadsEveryOption) {
    const CommandLine c = Parse({"--data-dir", "/tmp/d", "--seed", "18446744073709551615", "--headless",
                                 "--frames", "10", "--autoplay", "3", "--ads", "instant", "--report",
                                 "r.jsonl", "--screenshot", "s.png", "--window", "1080x1920"});
    ASSERT_FALSE(c.exit) << c.message;
    EXPECT_EQ(c.options.dataDir, "/tmp/d");
    EXPECT_EQ(c.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(c.options.headless);
    EXPECT_EQ(c.options.frames, 10);
    EXPECT_EQ(c.options.autoplay, 3);
    EXPECT_EQ(c.options.ads, "instant");
    EXPECT_EQ(c.options.report, "r.jsonl");
    EXPECT_EQ(c.options.screenshot, "s.png");
    EXPECT_EQ(c.options.windowWidth, 1080);
    EXPECT_EQ(c.options.windowHeight, 1920);
}

TEST(ParseCommandLine, DefaultsWithoutArguments) {
    const CommandLine c = Parse({});
    ASSERT_FALSE(c.exit);
    EXPECT_EQ(c.options.dataDir, "");
    EXPECT_FALSE(c.options.seed);
    EXPECT_FALSE(c.options.headless);
    EXPECT_FALSE(c.options.frames);
    EXPECT_FALSE(c.options.autoplay);
    EXPECT_EQ(c.options.ads, "simulated");
    EXPECT_EQ(c.options.windowWidth, 540);
    EXPECT_EQ(c.options.windowHeight, 960);
}

TEST(ParseCommandLine, BadArgumentsExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<const char*> args;
        const char* mentioned; // the message names the problem
    };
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
        {{"--autoplay", "0"}, "--autoplay"},
        {{"--ads", "loud"}, "loud"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "WIDTHxHEIGHT"},
        {{"--window", "540x960x2"}, "WIDTHxHEIGHT"},
        {{"--window", "x"}, "WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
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
    EXPECT_TRUE(c.exit);
    EXPECT_EQ(c.exitCode, 0);
    for (const char* option : {"--data-dir", "--seed", "--headless", "--frames", "--autoplay", "--ads",
                               "--report", "--screenshot", "--window"})
        EXPECT_NE(c.message.find(option), std::string::npos) << option;
}
