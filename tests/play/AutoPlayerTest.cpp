// The bot plays the real game binary headless (no GPU: the null renderer, so
// the run stays short under the sanitizers) and what it reports must be what
// the game saved: the level, crystals, box progress and unlocked kinds in the
// SQLite store, and one analytics report per attempt, death and level left
// through the finish page.
#include "tests/play/RunGame.h"
#include "tests/play/ShippedRewards.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

namespace {
using nlohmann::json;
using play_tests::RunGame;
using testing_support::TempFolder;

constexpr int LEVELS = 20;

std::vector<json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(json::parse(line));
    return lines;
}

std::map<std::string, int> ReadStore(const std::filesystem::path& file) {
    std::map<std::string, int> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM player_storage", -1, &select, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW)
                values[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                    sqlite3_column_int(select, 1);
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return values;
}

// "level 3 attempt 1: won in 14.2 s, crushed 9/11, crystals 4[, revived |
// , revive declined]": read back and written again, the line must come out the same.
bool IsAttemptLine(const std::string& line) {
    int level = 0, attempt = 0, crushed = 0, crushables = 0, crystals = 0, used = 0, tail = 0;
    double seconds = 0;
    if (std::sscanf(line.c_str(), "level %d attempt %d: %n", &level, &attempt, &used) != 2 || used == 0)
        return false;
    const std::size_t in = line.find(" in ", static_cast<std::size_t>(used));
    if (in == std::string::npos)
        return false;
    const std::string outcome =
        line.substr(static_cast<std::size_t>(used), in - static_cast<std::size_t>(used));
    if (std::sscanf(line.c_str() + in, " in %lf s, crushed %d/%d, crystals %d%n", &seconds, &crushed,
                    &crushables, &crystals, &tail) != 4)
        return false;
    const std::string revive = line.substr(in + static_cast<std::size_t>(tail));
    char again[160];
    std::snprintf(again, sizeof again, "level %d attempt %d: %s in %.1f s, crushed %d/%d, crystals %d%s",
                  level, attempt, outcome.c_str(), seconds, crushed, crushables, crystals, revive.c_str());
    return (outcome == "won" || outcome == "died" || outcome == "gave up") &&
           (revive.empty() || revive == ", revived" || revive == ", revive declined") && line == again;
}

// One run of the binary, read back: its output, report, save and analytics.
struct AutoPlayerRun {
    TempFolder folder;
    play_tests::GameRun run;
    std::vector<json> attempts;
    std::vector<json> looksBought;
    json summary;

    void Play() {
        const std::filesystem::path& dir = folder.Path();
        // A seed whose run meets more than one death, so that a revive is
        // both taken and declined (the bot takes every other one).
        run = RunGame("--headless --autoplay " + std::to_string(LEVELS) +
                          " --seed 5 --ads simulated --data-dir '" + (dir / "data").string() +
                          "' --report '" + (dir / "report.jsonl").string() + "'",
                      // No video driver with GL: the game falls back to the null renderer.
                      "SDL_VIDEODRIVER=dummy");
        for (const json& line : ReadJsonLines(dir / "report.jsonl")) {
            if (line.at("type") == "attempt")
                attempts.push_back(line);
            else if (line.at("type") == "wheelLook")
                looksBought.push_back(line);
            else if (line.at("type") == "summary")
                summary = line;
        }
    }
};

void ExpectPlayedLikeAPlayer(const AutoPlayerRun& r) {
    EXPECT_EQ(r.summary.at("levelsAsked"), LEVELS);
    EXPECT_GE(r.summary.at("levelsWon").get<int>(), 15);
    EXPECT_GE(r.summary.at("deaths").get<int>(), 1);
    EXPECT_GE(r.summary.at("boxesClaimed").get<int>(), 1);
    EXPECT_EQ(r.summary.at("attempts").get<std::size_t>(), r.attempts.size());
    // Crystals on the road, every fifth level a bonus level, and revive offers both taken and declined.
    EXPECT_GT(r.summary.at("crystalsPickedUp").get<int>(), 0);
    EXPECT_GE(r.summary.at("crystalsEarned").get<int>(), r.summary.at("crystalsPickedUp").get<int>());
    EXPECT_EQ(r.summary.at("bonusLevels"), LEVELS / 5);
    EXPECT_GE(r.summary.at("revivesUsed").get<int>(), 1);
    EXPECT_GE(r.summary.at("revivesDeclined").get<int>(), 1);

    // Each death is followed by another attempt at the same level: the
    // restart replays it. Attempts count up from 1 per level.
    for (std::size_t i = 0; i < r.attempts.size(); ++i) {
        const json& a = r.attempts[i];
        if (i == 0 || r.attempts[i - 1].at("result") == "won") {
            EXPECT_EQ(a.at("attempt"), 1) << a;
        }
        if (a.at("result") == "died") {
            ASSERT_LT(i + 1, r.attempts.size());
            EXPECT_EQ(r.attempts[i + 1].at("level"), a.at("level"));
            EXPECT_EQ(r.attempts[i + 1].at("attempt").get<int>(), a.at("attempt").get<int>() + 1);
        }
        EXPECT_LE(a.at("crushed").get<int>(), a.at("crushables").get<int>()) << a;
    }
}

void ExpectALinePerAttempt(const AutoPlayerRun& r) {
    std::istringstream output(r.run.output);
    std::size_t attemptLines = 0;
    bool summaryLine = false;
    for (std::string line; std::getline(output, line);) {
        if (IsAttemptLine(line))
            ++attemptLines;
        summaryLine =
            summaryLine ||
            line.rfind("autoplay: " + std::to_string(r.summary.value("levelsWon", -1)) + " of ", 0) == 0;
    }
    EXPECT_EQ(attemptLines, r.attempts.size());
    EXPECT_TRUE(summaryLine) << r.run.output;
}

void ExpectTheSaveToHoldTheReport(const AutoPlayerRun& r) {
    const std::map<std::string, int> store = ReadStore(r.folder.Path() / "data" / "player.db");
    ASSERT_FALSE(store.empty());
    const int won = r.summary.at("levelsWon");
    EXPECT_EQ(store.at("levelIndex"), r.summary.at("level").get<int>());
    EXPECT_EQ(store.at("levelIndex"), 1 + won); // a fresh player, every won level left through its page
    EXPECT_EQ(store.at("\u0421rystal"), r.summary.at("crystals").get<int>());
    // What the run earned, less what the garage took.
    EXPECT_EQ(store.at("\u0421rystal"),
              r.summary.at("crystalsEarned").get<int>() - r.summary.at("crystalsSpent").get<int>());
    // The bot buys the cheapest look as soon as it can: the run earns enough
    // for the first; each one it bought is owned, and the last one is worn.
    ASSERT_GE(r.looksBought.size(), 1u);
    EXPECT_EQ(r.looksBought.size(), r.summary.at("looksBought").get<std::size_t>());
    int spent = 0;
    for (const json& look : r.looksBought) {
        spent += look.at("price").get<int>();
        EXPECT_EQ(store.at("WheelOwned" + std::to_string(look.at("look").get<int>())), 1) << look;
    }
    EXPECT_EQ(spent, r.summary.at("crystalsSpent").get<int>());
    EXPECT_EQ(store.at("WheelSelected"), r.looksBought.back().at("look").get<int>());
    EXPECT_EQ(store.at(" BonusLevelIndexGenerated"), r.summary.at("bonusLevels").get<int>());
    EXPECT_EQ(store.at("BoxRewardProgress"), r.summary.at("boxProgress").get<int>());

    const play_tests::ShippedRewards catalogue = play_tests::ReadShippedRewards();
    const std::vector<std::string> reported = r.summary.at("unlocked");
    const std::set<std::string> unlocked(reported.begin(), reported.end());
    EXPECT_EQ(unlocked.size(), catalogue.unlockedAtStart.size() +
                                   r.summary.at("boxesClaimed").get<std::size_t>() +
                                   r.summary.at("chestRewards").get<std::size_t>());
    // Keys picked up on the road and spent in the chest room: what is left is stored,
    // and the prize position is written from the first start on.
    EXPECT_GE(r.summary.at("keysEarned").get<int>(), 3);
    EXPECT_GE(r.summary.at("chestsOpened").get<int>(), 3);
    EXPECT_GE(r.summary.at("crystalsWon").get<int>(), 1);
    ASSERT_TRUE(store.count("KeyCount"));
    EXPECT_GE(store.at("KeyCount"), 0);
    EXPECT_LE(store.at("KeyCount"), 3);
    ASSERT_TRUE(store.count("ChestRoomRewardIndex"));
    EXPECT_EQ(store.at("ChestRoomRewardIndex"), 0);
    for (const std::string& kind : catalogue.kinds) {
        ASSERT_TRUE(store.count(kind)) << kind;
        EXPECT_EQ(store.at(kind), unlocked.count(kind) ? 1 : 0) << kind;
    }
}

void ExpectAnAnalyticsReportPerAttemptDeathAndWin(const AutoPlayerRun& r) {
    std::vector<int> started;
    std::vector<int> failed;
    std::vector<int> completed;
    std::vector<int> skipped;
    std::vector<int> bought;
    for (const json& e : ReadJsonLines(r.folder.Path() / "data" / "analytics.jsonl")) {
        const std::string event = e.at("event");
        if (event == "revive_skip")
            skipped.push_back(e.at("parameter"));
        if (event == "wheel_bought")
            bought.push_back(e.at("look"));
        if (event == "level_started")
            started.push_back(e.at("level"));
        else if (event == "level_failed")
            failed.push_back(e.at("level"));
        else if (event == "level_completed")
            completed.push_back(e.at("level"));
        if (e.contains("score")) {
            EXPECT_EQ(e.at("score"), 0) << e;
        }
    }
    std::vector<int> attemptLevels;
    std::vector<int> deathLevels;
    std::vector<int> wonLevels;
    std::vector<int> declinedLevels;
    for (const json& a : r.attempts) {
        // A declined revive is reported twice: by the revive page and by the game flow.
        if (a.at("reviveDeclined").get<bool>())
            declinedLevels.insert(declinedLevels.end(), 2, a.at("level").get<int>());
        attemptLevels.push_back(a.at("level"));
        if (a.at("result") == "died")
            deathLevels.push_back(a.at("level"));
        if (a.at("result") == "won")
            wonLevels.push_back(a.at("level"));
    }
    EXPECT_EQ(started, attemptLevels);
    EXPECT_EQ(failed, deathLevels);
    EXPECT_EQ(completed, wonLevels);
    EXPECT_EQ(skipped, declinedLevels);
    std::vector<int> looks;
    for (const json& look : r.looksBought)
        looks.push_back(look.at("look"));
    EXPECT_EQ(bought, looks);
}

// One run checked four ways: a run of the binary under the sanitizers is the
// expensive part, so it happens once.
TEST(AutoPlayer, PlaysTwentyLevelsAndTheGameKeepsWhatItReports) {
    AutoPlayerRun r;
    r.Play();
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    ASSERT_FALSE(r.summary.is_null()) << r.run.output;
    {
        SCOPED_TRACE("wins, deaths, restarts and boxes");
        ExpectPlayedLikeAPlayer(r);
    }
    {
        SCOPED_TRACE("a printed line per attempt and the summary");
        ExpectALinePerAttempt(r);
    }
    {
        SCOPED_TRACE("the SQLite save");
        ExpectTheSaveToHoldTheReport(r);
    }
    {
        SCOPED_TRACE("analytics.jsonl");
        ExpectAnAnalyticsReportPerAttemptDeathAndWin(r);
    }
}

} // namespace

namespace {

// Sets stored values of a save the game made, as a quit at that moment leaves them.
void Store(const std::filesystem::path& file, const std::map<std::string, int>& values) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    for (const auto& [key, value] : values) {
        sqlite3_stmt* set = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO player_storage (key, value) VALUES (?, ?)",
                                     -1, &set, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(set, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(set, 2, value);
        EXPECT_EQ(sqlite3_step(set), SQLITE_DONE);
        sqlite3_finalize(set);
    }
    sqlite3_close(db);
}

} // namespace

// A bonus level won holding three keys (a quit in the chest room before it
// leaves them so): its page leads through the chest room to the next level,
// as the finish page does, and nothing stands without a control to tap.
TEST(AutoPlayer, ABonusLevelWonHoldingThreeKeysGoesOnThroughTheChestRoom) {
    TempFolder folder;
    const std::filesystem::path data = folder / "data";
    const auto first =
        RunGame("--headless --frames 60 --data-dir '" + data.string() + "'", "SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    Store(data / "player.db", {{"levelIndex", 5}, {"AnalyticsLevelIndex", 5}, {"KeyCount", 3}});
    const auto run =
        RunGame("--headless --autoplay 2 --seed 3 --ads instant --data-dir '" + data.string() + "'",
                "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("level 5: bonus level"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level 6: chest room"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level 6 attempt 1: won"), std::string::npos) << run.output;
}
