/*
 * Turns the parameters of a page link into command-line arguments and checks that the game's own
 * option parser accepts them. A query goes through PageQuery::CommandLine, which returns the
 * arguments to pass on and notes on what it dropped; Parse then reads those arguments into a
 * GameOptions, so both sides are tested together. The other checks cover the debug switch with and
 * without permission, the flat list of names and values, and the host names that count as local.
 */
#include "game/boot/PageQuery.h"

#include "engine/app/Options.h"
#include "game/boot/GameOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::PageQuery;

namespace {
// The command line as the game reads it, after the program name.
engine::CommandLine Parse(game::GameOptions& options, const std::vector<std::string>& arguments) {
    // argv points into the strings of arguments, so it is usable only while arguments lives;
    // parsing ends before that.
    std::vector<const char*> argv{"rollcrush"};
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    return engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options.CommandLine());
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
} // namespace

// Whatever a link carries, the game starts: what it does not know is left
// out, a known parameter with a bad value is left out with one line.
TEST(PageQuery, AnyLinkGivesACommandLineTheGameStartsWith) {
    struct Case {
        std::vector<PageQuery::Parameter> query;
        std::vector<std::string> arguments;
        std::vector<std::string> noted; // one note per entry, containing it
    };
    // Unknown names share one note, while bad values get one each. Of a repeated parameter the
    // first value wins: seed=1 then seed=2 gives --seed 1. A long value is cut in its note: 200
    // nines show as 40 and three dots.
    const Case cases[] = {
        {{}, {}, {}},
        {{{"fbclid", "x"}, {"utm_source", "y"}}, {}, {"does not use were ignored: fbclid, utm_source"}},
        {{{"seed", "3"}, {"ads", "none"}, {"autoplay", "2"}},
         {"--seed", "3", "--ads", "none", "--autoplay", "2"},
         {}},
        {{{"seed", "abc"}, {"ads", "instant"}}, {"--ads", "instant"}, {"?seed=abc ignored: --seed"}},
        {{{"autoplay", "0"}, {"autoplay", "-1"}}, {}, {"?autoplay=0 ignored", "?autoplay=-1 ignored"}},
        {{{"ads", "loud"}, {"seed", ""}}, {}, {"?ads=loud ignored", "?seed ignored"}},
        {{{"seed", "1"}, {"seed", "2"}}, {"--seed", "1"}, {"?seed=2 ignored: ?seed was already given"}},
        // The desktop's own options would stop or hide the page's game.
        {{{"frames", "1"}, {"headless", ""}, {"help", ""}, {"data-dir", "/tmp"}, {"fbclid", "z"}},
         {},
         {"does not use were ignored: frames, headless, help, data-dir, fbclid"}},
        {{{"--seed", "4"}, {"seed=5", ""}}, {}, {"does not use were ignored: --seed, seed=5"}},
        {{{"seed", std::string(200, '9')}}, {}, {"?seed=" + std::string(40, '9') + "... ignored"}},
    };
    for (const Case& c : cases) {
        const PageQuery::Result result = PageQuery::CommandLine(c.query, false);
        EXPECT_EQ(result.arguments, c.arguments) << Joined(result.notes);
        // The counts have to match before the loop, which indexes the notes by the length of noted
        // and would read past the end if one were missing.
        ASSERT_EQ(result.notes.size(), c.noted.size()) << Joined(result.notes);
        for (std::size_t i = 0; i < c.noted.size(); ++i)
            EXPECT_NE(result.notes[i].find(c.noted[i]), std::string::npos) << result.notes[i];
        game::GameOptions options;
        const engine::CommandLine line = Parse(options, result.arguments);
        EXPECT_FALSE(line.exit) << line.message;
    }
}

// The developer panel's reset erases the save: a public link cannot open it.
TEST(PageQuery, DebugOpensThePanelOnlyWhereAllowed) {
    const std::vector<PageQuery::Parameter> query{{"debug", ""}, {"seed", "7"}};
    const PageQuery::Result publicCopy = PageQuery::CommandLine(query, false);
    EXPECT_EQ(publicCopy.arguments, (std::vector<std::string>{"--seed", "7"}));
    ASSERT_EQ(publicCopy.notes.size(), 1u);
    EXPECT_NE(publicCopy.notes[0].find("?debug ignored"), std::string::npos);

    game::GameOptions allowed;
    ASSERT_FALSE(Parse(allowed, PageQuery::CommandLine(query, true).arguments).exit);
    EXPECT_TRUE(allowed.debug);
    // Where debug is allowed, false is a valid value that switches it off; maybe, below, gives a
    // note and no argument.
    game::GameOptions off;
    ASSERT_FALSE(Parse(off, PageQuery::CommandLine({{"debug", "false"}}, true).arguments).exit);
    EXPECT_FALSE(off.debug);
    const PageQuery::Result bad = PageQuery::CommandLine({{"debug", "maybe"}}, true);
    EXPECT_TRUE(bad.arguments.empty());
    EXPECT_EQ(bad.notes.size(), 1u);
}

TEST(PageQuery, PairsAndLocalHosts) {
    // Five strings make three parameters: two full pairs, then a last name with no value after it,
    // which is kept.
    const std::vector<PageQuery::Parameter> query = PageQuery::FromPairs({"seed", "3", "debug", "", "odd"});
    ASSERT_EQ(query.size(), 3u);
    EXPECT_EQ(query[0].name, "seed");
    EXPECT_EQ(query[0].value, "3");
    EXPECT_EQ(query[1].value, "");
    EXPECT_EQ(query[2].name, "odd");

    for (const char* host : {"localhost", "127.0.0.1", "127.4.5.6", "::1", "[::1]"})
        EXPECT_TRUE(PageQuery::IsLocalHost(host)) << host;
    for (const char* host : {"", "example.org", "127.0.0.1.example.org", "127.example.org", "192.168.1.20",
                             "localhost.example.org", "10.0.0.1", "127.0.0"})
        EXPECT_FALSE(PageQuery::IsLocalHost(host)) << host;
}
