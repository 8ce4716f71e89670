// The game binary on a data folder that another copy is using, or that it
// cannot write: the first copy's progress is never touched, and a save in a
// read-only folder is still played from, with the player told that progress
// will not be kept.
#include "tests/play/RunGame.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

int StoredLevel(const fs::path& db) {
    int level = -1;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM player_storage WHERE key = 'levelIndex'", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            level = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(handle);
    return level;
}

// Plays `levels` levels with the bot on a fresh save in `data`.
void MakeSave(const fs::path& data, int levels) {
    const auto run = play_tests::RunGame("--headless --autoplay " + std::to_string(levels) +
                                             " --seed 3 --ads instant --data-dir '" + data.string() + "'",
                                         "SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

// Two real processes on one folder. The save itself is locked too, so a
// second copy started after the lock file was deleted is kept out as well.
TEST(SaveFolder, ASecondCopyOnTheSameFolderSaysSoAndExitsWithTwo) {
    for (const bool deleteLockFile : {false, true}) {
        SCOPED_TRACE(deleteLockFile ? "the lock file deleted while the first copy runs"
                                    : "the lock file kept");
        testing_support::TempFolder folder;
        const fs::path data = folder / "data";
        MakeSave(data, 2);
        const pid_t first = ::fork();
        ASSERT_GE(first, 0);
        if (first == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            const std::string dir = data.string();
            ::execl(ROLLCRUSH_BINARY, ROLLCRUSH_BINARY, "--headless", "--autoplay", "200", "--seed", "4",
                    "--ads", "instant", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The first copy writes its process id into the lock once it holds it.
        const std::string pid = std::to_string(first);
        for (int wait = 0; wait < 500; ++wait) {
            std::ifstream lock(data / "player.db.lock");
            std::string holder;
            if (lock >> holder && holder == pid)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (deleteLockFile) {
            ASSERT_TRUE(fs::remove(data / "player.db.lock"));
        }
        const auto second = play_tests::RunGame(
            "--headless --autoplay 5 --seed 5 --ads instant --data-dir '" + data.string() + "'",
            "SDL_VIDEODRIVER=dummy");
        EXPECT_EQ(second.exitCode, 2) << second.output;
        EXPECT_NE(second.output.find("another copy of the game is running on the data folder"),
                  std::string::npos)
            << second.output;
        // With its lock file gone, the first copy's process id is not known.
        if (!deleteLockFile) {
            EXPECT_NE(second.output.find("(process " + pid + ")"), std::string::npos) << second.output;
        }
        EXPECT_EQ(second.output.find("autoplay:"), std::string::npos) << second.output;
        // The first copy plays on undisturbed, and still owns the save.
        EXPECT_EQ(::kill(first, 0), 0);
        ::kill(first, SIGTERM);
        int status = 0;
        ::waitpid(first, &status, 0);
        EXPECT_GE(StoredLevel(data / "player.db"), 3);
    }
}

TEST(SaveFolder, AReadOnlyFolderStillHasItsSaveReadAndSaysProgressIsNotKept) {
    testing_support::TempFolder folder;
    const fs::path data = folder / "data";
    MakeSave(data, 2);
    const int level = StoredLevel(data / "player.db");
    ASSERT_GE(level, 3);
    const auto before = fs::last_write_time(data / "player.db");
    // Permission bits do not stop root, so root plays as the unprivileged user.
    std::string asReader;
    if (::geteuid() == 0) {
        fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
        asReader = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    } else {
        fs::permissions(data, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    const auto run =
        play_tests::RunGame("--headless --frames 600 --seed 1 --ads none --data-dir '" + data.string() + "'",
                            "SDL_VIDEODRIVER=dummy " + asReader);
    fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("read-only folder: the save was read, but progress will not be kept"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("quitting on level " + std::to_string(level)), std::string::npos) << run.output;
    EXPECT_EQ(fs::last_write_time(data / "player.db"), before);
}

// A disk that fills up while the game runs: every write fails, as it does at a
// file-size limit of 0 (set in the shell that starts the game, with the
// limit's signal ignored so the write returns its error). The game plays on,
// and at the end says that the changes are lost, and exits with 3 rather
// than 0, since what the player did is not kept.
TEST(SaveFolder, ADiskThatIsFullSaysTheChangesAreLostAndExitsNonZero) {
    testing_support::TempFolder folder;
    const fs::path data = folder / "data";
    MakeSave(data, 2);
    const int level = StoredLevel(data / "player.db");
    const auto run = play_tests::RunGame(
        "--headless --autoplay 2 --seed 6 --ads instant --data-dir '" + data.string() + "'",
        "SDL_VIDEODRIVER=dummy sh -c 'trap \"\" XFSZ; ulimit -f 0; exec \"$0\" \"$@\"'");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("autoplay:"), std::string::npos) << run.output;
    // The last word about the save is the truth: the changes are lost.
    const auto last = run.output.rfind("player storage");
    ASSERT_NE(last, std::string::npos) << run.output;
    const std::string line = run.output.substr(last, run.output.find('\n', last) - last);
    EXPECT_NE(line.find("; not saved: "), std::string::npos) << line;
    EXPECT_NE(line.find(" changes lost"), std::string::npos) << line;
    EXPECT_EQ(StoredLevel(data / "player.db"), level);
}

} // namespace
