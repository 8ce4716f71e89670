// The game binary killed with SIGKILL at random moments of a headless bot run
// (the null renderer: nothing is drawn), as a phone kills an app, a battery
// dies or a player pulls the plug. After each kill the game is started again
// on the same save, and the save must then open and pass its integrity check,
// its level must never have gone back, and its state must be one that a
// player could have reached without the kill: no box credited twice, none
// claimed early, the level and the analytics level advanced together, and
// the crystals and the wheel looks they bought moved together.
#include "game/progress/WheelLooks.h"
#include "tests/play/RunGame.h"
#include "tests/play/ShippedRewards.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using nlohmann::json;

constexpr int KILLS = 20;
// The bot plays several levels a second headless; a fresh save every few
// kills keeps most kills among the levels where boxes are still claimed.
constexpr int KILLS_PER_SAVE = 5;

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

// What the wheel looks owned in a save cost together.
int PriceOfLooksOwned(const Save& save) {
    int price = 0;
    for (int look = 0; look < game::WheelLooks::COUNT; ++look)
        if (save.Get(std::string(game::WheelLooks::Get(look).OwnedKey), 0) == 1)
            price += game::WheelLooks::Get(look).Price;
    return price;
}

// Starts the bot on the save and kills it with SIGKILL after `delay`.
void PlayAndKill(const std::filesystem::path& data, const std::filesystem::path& log, int seed,
                 std::chrono::milliseconds delay) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        // No video driver with GL: the game falls back to the null renderer.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        const std::string seedText = std::to_string(seed);
        const std::string dataText = data.string();
        ::execl(ROLLCRUSH_BINARY, ROLLCRUSH_BINARY, "--headless", "--autoplay", "200", "--seed",
                seedText.c_str(), "--ads", "instant", "--data-dir", dataText.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

TEST(KillTest, TwentyKillsAtRandomMomentsNeverCostCommittedProgress) {
    testing_support::TempFolder folder;
    const std::filesystem::path data = folder / "data";
    const Rewards rewards = play_tests::ReadShippedRewards();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("moments drawn with seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // The moments span the start-up and some levels of play, measured on this
    // machine and build (a sanitizer build on a busy machine is many times slower).
    const auto begin = std::chrono::steady_clock::now();
    const auto calibration =
        play_tests::RunGame("--headless --autoplay 1 --seed 99 --ads instant --data-dir '" +
                                (folder / "calibration").string() + "'",
                            "SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(calibration.exitCode, 0) << calibration.output;
    const int firstLevel = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin)
            .count());
    std::uniform_int_distribution<int> moment(std::max(firstLevel / 10, 20), 4 * firstLevel);

    int level = 1;
    int highest = 1;
    Save before;
    for (int kill = 0; kill < KILLS; ++kill) {
        if (kill % KILLS_PER_SAVE == 0) {
            std::filesystem::remove_all(data);
            level = 1;
            before = Save{};
        }
        const std::chrono::milliseconds delay(moment(random));
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + " after " + std::to_string(delay.count()) + " ms");
        PlayAndKill(data, folder / "killed.log", kill + 1, delay);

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
            EXPECT_TRUE(emptyNewSave || cutOffCommit || line.find("Player storage") == std::string::npos)
                << line;
        }

        const Save save = ReadSave(data / "player.db");
        ASSERT_EQ(save.integrity, "ok");
        const int now = save.Get("levelIndex", -1);
        ASSERT_GE(now, level) << "the level went back";
        level = now;
        highest = std::max(highest, level);
        EXPECT_EQ(save.Get("AnalyticsLevelIndex", -1), level);
        Progress saved;
        saved.boxProgress = save.Get("BoxRewardProgress", -1);
        for (const std::string& kind : rewards.kinds)
            if (save.Get(kind, -1) == 1)
                saved.unlocked.insert(kind);
        EXPECT_TRUE(Reachable(level, saved, rewards))
            << "box progress " << saved.boxProgress << " with " << saved.unlocked.size()
            << " kinds unlocked at level " << level;
        for (const std::string& kind : rewards.kinds)
            EXPECT_TRUE(save.Get(kind, -1) == 0 || save.Get(kind, -1) == 1) << kind << " at level " << level;
        // A chest-room unlock sets the flag for the level after the one already laid.
        EXPECT_LE(save.Get("KeyIsNeedGenerateTypeChunk", 0), 1);
        EXPECT_EQ(save.Get("CountDeadsLevelFailed", 0), 0);
        EXPECT_EQ(save.Get("CountDeadsLevelComplete", 0), 0);

        // Crystals leave the balance only to pay for a look: a run that owns
        // no new look has not lost any, and one that bought looks has paid
        // for them at most what the balance held and gained.
        const int spent = PriceOfLooksOwned(save) - PriceOfLooksOwned(before);
        EXPECT_GE(save.Get("\u0421rystal", 0) - before.Get("\u0421rystal", 0) + spent, 0)
            << "crystals spent without a look at level " << level;
        before = save;

        // Every analytics record is whole: none glued onto another.
        std::ifstream analytics(data / "analytics.jsonl");
        for (std::string line; std::getline(analytics, line);)
            EXPECT_TRUE(json::accept(line)) << line;
    }
    // The kills fell during play, not only during start-ups.
    EXPECT_GT(highest, 2);
    std::printf("kill test: %d kills at %d..%d ms, highest level reached %d\n", KILLS, moment.min(),
                moment.max(), highest);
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
        PlayAndKill(data, folder / "killed.log", kill + 1, delay);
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

} // namespace
