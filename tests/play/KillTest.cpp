// The game binary killed with SIGKILL during a headless bot run (the null
// renderer: nothing is drawn), as a phone kills an app, a battery dies or a
// player pulls the plug. Each kill aims at one moment (play, the finish page
// between a win and the next level, a bonus level's five-fold claim, the
// chest room) and lands a random few milliseconds after the game said it
// began. After each kill the game is started again on the same save, and the
// save must then open and pass its integrity check, and hold a state a
// player could have reached without the kill: no box credited twice, none
// claimed early, the level and the analytics level advanced together, and
// the crystals and the wheel looks they bought moved together.
//
// The game names every moment of progress in its log before it stores it
// ("Progress: level 3 won: 6 crystals, keys held 1; on to level 4", "Progress:
// 25 crystals paid", ...). The save after a kill must be exactly the save
// before the run with a leading run of those moments applied, each whole:
// the level, the crystals and the keys never go back, and nothing is paid
// that the game did not name, so nothing is paid twice. Only the moments
// named last, whose commit the kill cut off, may be missing.
#include "game/progress/WheelLooks.h"
#include "tests/play/RunGame.h"
#include "tests/play/ShippedRewards.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <poll.h>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
using nlohmann::json;

// Kills per run of the test: enough to land in every moment several times;
// ROLLCRUSH_KILLS asks for more (a soak), ROLLCRUSH_KILL_SEED replays a run.
constexpr int KILLS = 24;
// A fresh save every few kills keeps most kills among the levels where boxes
// are still claimed (a chest room needs nine levels from a fresh save).
constexpr int KILLS_PER_SAVE = 8;

// What a save holds, read after the restart: the integrity check's answer and every key.
struct Save {
    std::string integrity;
    std::map<std::string, int> values;
    int Get(const std::string& key, int absent) const {
        const auto it = values.find(key);
        return it == values.end() ? absent : it->second;
    }
};

Save ReadSave(const std::filesystem::path& file) {
    Save save;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            save.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM player_storage", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                save.values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    sqlite3_column_int(st, 1);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return save;
}

using Rewards = play_tests::ShippedRewards;

// Whether a player can be at `level` with this box progress and these
// unlocked kinds. Every level before it was left through the finish page,
// which adds the box step of 10 or, when the box is ready (progress + 10 >=
// target - progress), claims it: its reward is unlocked and the progress
// starts again from 0; a bonus level's finish page leaves the box as it is.
// Between two levels the chest room may have unlocked
// one of its prizes (whether and when depends on the chests opened); the
// next box is then current and the progress carries over. A bonus level
// (every fifth) is left through its own page and adds nothing to the box.
// Any new way to fill the box or unlock a reward belongs here too.
struct Progress {
    int boxProgress = 0;
    std::set<std::string> unlocked;
    auto operator<=>(const Progress&) const = default;
};

void FinishALevel(Progress& p, const Rewards& rewards, bool bonus) {
    if (bonus)
        return;
    for (const auto& [reward, countLevelsToOpen] : rewards.boxes) {
        if (p.unlocked.count(reward))
            continue;
        if (p.boxProgress + 10 >= countLevelsToOpen - p.boxProgress) {
            p.unlocked.insert(reward);
            p.boxProgress = 0;
            return;
        }
        break;
    }
    p.boxProgress += 10;
}

bool Reachable(int level, const Progress& saved, const Rewards& rewards) {
    Progress start;
    start.unlocked = rewards.unlockedAtStart;
    std::set<Progress> states{start};
    for (int finished = 1; finished < level; ++finished) {
        std::set<Progress> next;
        for (Progress p : states) {
            // Every fifth level is a bonus level, left through its own page: it fills no box.
            if (finished % 5 != 0)
                FinishALevel(p, rewards,
                             rewards.bonusLevelStep > 0 && finished % rewards.bonusLevelStep == 0);
            // Unlocks are never undone: a state with a kind the save lacks leads nowhere.
            if (!std::includes(saved.unlocked.begin(), saved.unlocked.end(), p.unlocked.begin(),
                               p.unlocked.end()))
                continue;
            next.insert(p);
            for (const std::string& prize : rewards.chestPrizes)
                if (saved.unlocked.count(prize) && !p.unlocked.count(prize)) {
                    Progress opened = p;
                    opened.unlocked.insert(prize);
                    next.insert(opened);
                }
        }
        states = std::move(next);
    }
    return states.count(saved) > 0;
}

// The moments a kill aims at, and how long after the game names one the kill may come.
enum class Moment { Play, FinishPage, BonusClaim, ChestRoom, Count };
const char* const MOMENT_NAMES[] = {"play", "finish page", "bonus claim", "chest room"};
// The bot runs some hundreds of times faster than real time: a level lasts
// tens of milliseconds of wall time, a finish page or a claim a few.
constexpr int WINDOW_MS[] = {25, 40, 6, 12};

// The game's words that open each moment.
bool Opens(Moment moment, const std::string& line) {
    switch (moment) {
    case Moment::Play:
        return line.rfind("Game: level ", 0) == 0 && line.find(" started") != std::string::npos;
    case Moment::FinishPage:
        return line.rfind("Progress: level ", 0) == 0 || line.rfind("Progress: bonus level ", 0) == 0;
    case Moment::BonusClaim:
        return line.rfind("Progress: ", 0) == 0 &&
               line.find("crystals for the bonus video") != std::string::npos;
    case Moment::ChestRoom:
        return line.rfind("Progress: the chest room opens", 0) == 0;
    case Moment::Count: // aims at no moment: the kill comes after a set time
        break;
    }
    return false;
}

// The moment the game was in when it last said one began.
std::optional<Moment> LastMoment(const std::vector<std::string>& lines) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        for (int m = 0; m < static_cast<int>(Moment::Count); ++m)
            if (Opens(static_cast<Moment>(m), *line))
                return static_cast<Moment>(m);
    return std::nullopt;
}

// What the moments of progress change, read back from the save.
struct Ledger {
    int level = 1;
    int crystals = 0;
    int keys = 0;
    bool operator==(const Ledger&) const = default;
};

std::string Describe(const Ledger& l) {
    return "level " + std::to_string(l.level) + ", " + std::to_string(l.crystals) + " crystals, " +
           std::to_string(l.keys) + " keys";
}

// The number a line of the form `before`N`after` holds, when it is exactly of that form.
std::optional<int> NumberIn(const std::string& line, const std::string& before, const std::string& after) {
    if (line.size() <= before.size() + after.size() || line.rfind(before, 0) != 0 ||
        line.compare(line.size() - after.size(), after.size(), after) != 0)
        return std::nullopt;
    const std::string digits = line.substr(before.size(), line.size() - before.size() - after.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(digits);
}

// Applies one line of the log when it names a moment of progress; false for any other line.
bool Apply(const std::string& line, Ledger& ledger) {
    int level = 0, crystals = 0, keys = 0, next = 0, used = 0;
    for (const char* form : {"Progress: level %d won: %d crystals, keys held %d; on to level %d%n",
                             "Progress: bonus level %d won: %d crystals, keys held %d; on to level %d%n"})
        if (std::sscanf(line.c_str(), form, &level, &crystals, &keys, &next, &used) == 4 &&
            static_cast<std::size_t>(used) == line.size()) {
            ledger.crystals += crystals;
            ledger.keys = keys;
            ledger.level = next;
            return true;
        }
    for (const char* form : {" crystals paid", " crystals for the bonus video"})
        if (const std::optional<int> paid = NumberIn(line, "Progress: ", form)) {
            ledger.crystals += *paid;
            return true;
        }
    int look = 0, price = 0;
    if (std::sscanf(line.c_str(), "Progress: wheel look %d bought for %d crystals%n", &look, &price, &used) ==
            2 &&
        static_cast<std::size_t>(used) == line.size()) {
        ledger.crystals -= price;
        return true;
    }
    if (line == "Progress: a chest opened with a key") {
        ledger.keys = std::max(ledger.keys - 1, 0);
        return true;
    }
    if (line == "Progress: 3 keys for the video") {
        ledger.keys = 3;
        return true;
    }
    return false;
}

// What the wheel looks owned in a save cost together.
int PriceOfLooksOwned(const Save& save) {
    int price = 0;
    for (int look = 0; look < game::WheelLooks::COUNT; ++look)
        if (save.Get(std::string(game::WheelLooks::Get(look).OwnedKey), 0) == 1)
            price += game::WheelLooks::Get(look).Price;
    return price;
}

struct KilledRun {
    std::vector<std::string> lines;
    bool aimed = false; // the moment aimed at was named before the kill
};

// Starts the bot on the save, reads what it says as it says it, and kills it
// with SIGKILL a random moment (up to `window`) after it named the moment
// `aim`, or after `patience` when it never does.
KilledRun PlayAndKill(const std::filesystem::path& data, int seed, Moment aim, std::mt19937& random,
                      std::chrono::milliseconds patience) {
    KilledRun run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return run;
    const pid_t pid = ::fork();
    if (pid < 0)
        return run;
    if (pid == 0) {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        // No video driver with GL: the game falls back to the null renderer.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        const std::string seedText = std::to_string(seed);
        const std::string dataText = data.string();
        ::execl(ROLLCRUSH_BINARY, ROLLCRUSH_BINARY, "--headless", "--autoplay", "200", "--seed",
                seedText.c_str(), "--ads", "instant", "--data-dir", dataText.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    const auto begin = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> killAt;
    std::string pending;
    const auto readLines = [&](int timeoutMs) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        if (::poll(&wait, 1, timeoutMs) <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            return false;
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            run.lines.push_back(pending.substr(0, end));
            if (!killAt && Opens(aim, run.lines.back())) {
                run.aimed = true;
                std::uniform_int_distribution<int> after(0, WINDOW_MS[static_cast<int>(aim)]);
                killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(after(random));
            }
        }
        return true;
    };
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (!killAt && now - begin > patience)
            killAt = now;
        if (killAt && now >= *killAt)
            break;
        const auto left =
            killAt ? std::chrono::duration_cast<std::chrono::milliseconds>(*killAt - now).count() : 10;
        if (!readLines(static_cast<int>(std::max<long long>(left, 0))) && !killAt) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                ::close(pipeEnds[0]);
                return run; // the run ended by itself
            }
        }
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Whatever it said before it died is still in the pipe.
    while (readLines(0)) {
    }
    ::close(pipeEnds[0]);
    return run;
}

int FromEnvironment(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : otherwise;
}

} // namespace

TEST(KillTest, KillsInEveryMomentNeverLoseOrPayTwiceWhatTheGameStored) {
    testing_support::TempFolder folder;
    const std::filesystem::path data = folder / "data";
    const Rewards rewards = play_tests::ReadShippedRewards();
    const int kills = FromEnvironment("ROLLCRUSH_KILLS", KILLS);
    const unsigned seed = static_cast<unsigned>(
        FromEnvironment("ROLLCRUSH_KILL_SEED", static_cast<int>(std::random_device{}() >> 1)));
    std::printf("kill test: seed %u (ROLLCRUSH_KILL_SEED=%u replays it), %d kills\n", seed, seed, kills);
    SCOPED_TRACE("ROLLCRUSH_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);

    Ledger saved;
    Save before;
    int highest = 1;
    int aimedAndLanded[static_cast<int>(Moment::Count)] = {};
    int landed[static_cast<int>(Moment::Count)] = {};
    int landedStored[static_cast<int>(Moment::Count)] = {};
    int cutOff = 0;
    // Kills that came after the game named a moment and before it had stored it:
    // the moment is not stored, and is played again after the restart.
    int unstored = 0;
    for (int kill = 0; kill < kills; ++kill) {
        if (kill % KILLS_PER_SAVE == 0) {
            std::filesystem::remove_all(data);
            saved = Ledger{};
            before = Save{};
        }
        const Moment aim = static_cast<Moment>(kill % static_cast<int>(Moment::Count));
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + " aimed at the " +
                     MOMENT_NAMES[static_cast<int>(aim)]);
        const KilledRun run =
            PlayAndKill(data, static_cast<int>(random() % 100000), aim, random, std::chrono::seconds(20));
        const std::optional<Moment> at = LastMoment(run.lines);
        if (at) {
            ++landed[static_cast<int>(*at)];
            if (run.aimed && *at == aim)
                ++aimedAndLanded[static_cast<int>(aim)];
        }

        const auto restart = play_tests::RunGame(
            "--headless --frames 60 --ads none --data-dir '" + data.string() + "'", "SDL_VIDEODRIVER=dummy");
        ASSERT_EQ(restart.exitCode, 0) << restart.output;
        // A kill inside a new save's very first commit can leave the file
        // empty, and a kill inside any other commit leaves its journal, which
        // the restart replays; the restart says so. Any other word about the
        // save is a fault.
        std::istringstream lines(restart.output);
        for (std::string line; std::getline(lines, line);) {
            const bool emptyNewSave =
                kill % KILLS_PER_SAVE == 0 && line.find("is an empty file (0 bytes)") != std::string::npos;
            const bool cutOffCommit =
                line.find("its last save was cut off and is rolled back from its journal") !=
                std::string::npos;
            cutOff += cutOffCommit ? 1 : 0;
            EXPECT_TRUE(emptyNewSave || cutOffCommit || line.find("Player storage") == std::string::npos)
                << line;
        }

        const Save save = ReadSave(data / "player.db");
        ASSERT_EQ(save.integrity, "ok");
        const Ledger now{save.Get("levelIndex", -1), save.Get("\xD0\xA1rystal", -1),
                         save.Get("KeyCount", -1)};
        // The moments the run named, one after the other, from the save it started on.
        std::vector<Ledger> states{saved};
        for (const std::string& line : run.lines) {
            Ledger next = states.back();
            if (Apply(line, next))
                states.push_back(next);
        }
        const auto match = std::find(states.rbegin(), states.rend(), now);
        std::string named;
        for (const std::string& line : run.lines)
            if (line.rfind("Progress: ", 0) == 0)
                named += "\n  " + line;
        ASSERT_NE(match, states.rend())
            << "the save holds " << Describe(now) << ", which no run of moments from " << Describe(saved)
            << " to " << Describe(states.back())
            << " explains: something was lost or paid twice; the run named:" << named;
        // Only the commit the kill cut off may be missing (a chest names its key and its prize).
        EXPECT_LE(match - states.rbegin(), 2) << Describe(now) << " after " << Describe(states.back());
        unstored += match != states.rbegin() ? 1 : 0;
        // A kill after the moment was stored: the restart must not pay it again.
        if (at && match == states.rbegin())
            ++landedStored[static_cast<int>(*at)];
        EXPECT_GE(now.level, saved.level) << "the level went back";
        // Crystals leave the balance only to pay for a look: a run that owns
        // no new look has not lost any, and one that bought looks has paid
        // for them at most what the balance held and gained.
        const int spent = PriceOfLooksOwned(save) - PriceOfLooksOwned(before);
        EXPECT_GE(now.crystals - saved.crystals + spent, 0) << "crystals went back without a look bought";
        before = save;
        EXPECT_TRUE(now.keys >= 0 && now.keys <= 3) << now.keys << " keys";
        saved = now;
        highest = std::max(highest, now.level);

        EXPECT_EQ(save.Get("AnalyticsLevelIndex", -1), now.level);
        Progress progress;
        progress.boxProgress = save.Get("BoxRewardProgress", -1);
        for (const std::string& kind : rewards.kinds)
            if (save.Get(kind, -1) == 1)
                progress.unlocked.insert(kind);
        EXPECT_TRUE(Reachable(now.level, progress, rewards))
            << "box progress " << progress.boxProgress << " with " << progress.unlocked.size()
            << " kinds unlocked at level " << now.level;
        for (const std::string& kind : rewards.kinds)
            EXPECT_TRUE(save.Get(kind, -1) == 0 || save.Get(kind, -1) == 1)
                << kind << " at level " << now.level;
        // A chest-room unlock sets the flag for the level after the one already laid.
        EXPECT_LE(save.Get("KeyIsNeedGenerateTypeChunk", 0), 1);
        EXPECT_EQ(save.Get("CountDeadsLevelFailed", 0), 0);
        EXPECT_EQ(save.Get("CountDeadsLevelComplete", 0), 0);

        // Every analytics record is whole: none glued onto another.
        std::ifstream analytics(data / "analytics.jsonl");
        for (std::string line; std::getline(analytics, line);)
            EXPECT_TRUE(json::accept(line)) << line;
    }
    std::printf("kill test: %d kills, highest level reached %d, %d commits cut off and rolled back, %d kills "
                "between a moment named and stored; nothing lost, nothing paid twice\n",
                kills, highest, cutOff, unstored);
    for (int m = 0; m < static_cast<int>(Moment::Count); ++m)
        std::printf(
            "kill test: %d kills landed in the %s (%d aimed there, %d after all it named was stored)\n",
            landed[m], MOMENT_NAMES[m], aimedAndLanded[m], landedStored[m]);
    // Every moment was hit, so each was tried against the save.
    for (int m = 0; m < static_cast<int>(Moment::Count); ++m)
        EXPECT_GT(landed[m], 0) << "no kill landed in the " << MOMENT_NAMES[m];
}

// A purchase killed at any moment: a save that holds just the price of the
// first look, which the bot buys on the title face before it plays. After the
// kill the save holds either the old balance and no look, or the balance
// less the price with the look owned and worn; never one without the other.
TEST(KillTest, APurchaseKilledAtAnyMomentIsWholeOrNotAtAll) {
    testing_support::TempFolder folder;
    const game::WheelLook& first = game::WheelLooks::Get(1);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("moments drawn with seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A save made by the game itself, then given the look's price.
    const auto prepare = [&](const std::filesystem::path& data) {
        std::filesystem::remove_all(data);
        const auto made = play_tests::RunGame(
            "--headless --frames 60 --ads none --data-dir '" + data.string() + "'", "SDL_VIDEODRIVER=dummy");
        ASSERT_EQ(made.exitCode, 0) << made.output;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "player.db").string().c_str(), &db), SQLITE_OK);
        const std::string update = "UPDATE player_storage SET value = " + std::to_string(first.Price) +
                                   " WHERE key = '\u0421rystal'";
        EXPECT_EQ(sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    // The whole purchase, unkilled, and how long the game takes to it and past it.
    const std::filesystem::path calibration = folder / "calibration";
    prepare(calibration);
    const auto begin = std::chrono::steady_clock::now();
    const auto whole = play_tests::RunGame("--headless --autoplay 1 --seed 7 --ads instant --data-dir '" +
                                               calibration.string() + "'",
                                           "SDL_VIDEODRIVER=dummy");
    const int runMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin)
            .count());
    ASSERT_EQ(whole.exitCode, 0) << whole.output;
    ASSERT_NE(whole.output.find("wheel look " + std::string(first.Name) + " bought"), std::string::npos)
        << whole.output;
    std::uniform_int_distribution<int> moment(20, std::max(runMs, 40));

    int bought = 0;
    int checked = 0;
    constexpr int PURCHASE_KILLS = 8;
    const std::filesystem::path data = folder / "data";
    for (int kill = 0; kill < PURCHASE_KILLS; ++kill) {
        prepare(data);
        const std::chrono::milliseconds delay(moment(random));
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + " after " + std::to_string(delay.count()) + " ms");
        PlayAndKill(data, kill + 1, Moment::Count, random, delay);
        const auto restart = play_tests::RunGame(
            "--headless --frames 60 --ads none --data-dir '" + data.string() + "'", "SDL_VIDEODRIVER=dummy");
        ASSERT_EQ(restart.exitCode, 0) << restart.output;
        const Save save = ReadSave(data / "player.db");
        ASSERT_EQ(save.integrity, "ok");
        // Once the first level is won its crystals join the balance; before
        // that (or with a death paying out the road's crystals) only the
        // purchase moves it.
        if (save.Get("levelIndex", 1) != 1 || save.Get("\u0421rystal", 0) > first.Price)
            continue;
        const bool owned = save.Get(std::string(first.OwnedKey), 0) == 1;
        EXPECT_EQ(save.Get("\u0421rystal", -1), owned ? 0 : first.Price) << (owned ? "owned" : "not owned");
        EXPECT_EQ(save.Get("WheelSelected", -1), owned ? 1 : 0);
        bought += owned ? 1 : 0;
        ++checked;
    }
    std::printf("kill test: %d purchase kills at %d..%d ms, %d before the first win: %d after the purchase\n",
                PURCHASE_KILLS, moment.min(), moment.max(), checked, bought);
}
