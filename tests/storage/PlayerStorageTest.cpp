#include "engine/storage/PlayerStorage.h"

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

using engine::Log;
using engine::LogLevel;
using engine::PlayerStorage;
namespace fs = std::filesystem;

namespace {
// The crystal key begins with the Cyrillic capital Es (U+0421), not a Latin C.
const std::string CYRILLIC_CRYSTAL = "\xD0\xA1rystal";
const std::string LEADING_SPACE = " BonusLevelIndexGenerated";

class PlayerStorageTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _db = (_dir / "player.db").string();
    }
    // Simulates a restart: the file is closed, memory forgotten, then reopened.
    void Relaunch() {
        PlayerStorage::Close();
        EngineTest::SetUp();
        ASSERT_TRUE(PlayerStorage::Open(_db));
    }
    void WriteFile(const std::string& bytes) {
        std::ofstream out(_db, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    int MovedAsideCount() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(_dir.Path()))
            n += entry.path().filename().string().find(".corrupt") != std::string::npos ? 1 : 0;
        return n;
    }

    testing_support::TempFolder _dir;
    std::string _db;
};

// Runs SQL on the file through a connection of its own (the test's stand-in
// for another program, or an older or newer version of the game).
void RunSql(const std::string& db, const std::string& sql) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(other);
}

// The one-line answer of a query on the file, or "" when it fails.
std::string QuerySql(const std::string& db, const std::string& sql) {
    sqlite3* other = nullptr;
    std::string answer;
    if (sqlite3_open_v2(db.c_str(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(other, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(other);
    return answer;
}

const std::string SAVE_TABLE =
    "CREATE TABLE player_storage (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";
} // namespace

TEST_F(PlayerStorageTest, KeysStayByteExactAcrossAReopen) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::SetInt(CYRILLIC_CRYSTAL, 42);
    PlayerStorage::SetInt(LEADING_SPACE, 7);
    ASSERT_TRUE(PlayerStorage::Save());
    Relaunch();
    EXPECT_EQ(PlayerStorage::GetInt(CYRILLIC_CRYSTAL, -1), 42);
    EXPECT_EQ(PlayerStorage::GetInt(LEADING_SPACE, -1), 7);
    // Look-alike keys are different keys.
    EXPECT_FALSE(PlayerStorage::HasKey("Crystal"));
    EXPECT_FALSE(PlayerStorage::HasKey("BonusLevelIndexGenerated"));
    EXPECT_EQ(PlayerStorage::GetInt("Crystal", -1), -1);
}

TEST_F(PlayerStorageTest, OnlySavedChangesReachTheFile) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::SetInt("levelIndex", 3);
    PlayerStorage::SetInt("gone", 1);
    ASSERT_TRUE(PlayerStorage::Save());
    PlayerStorage::DeleteKey("gone");
    PlayerStorage::SetInt("levelIndex", 4);
    EXPECT_TRUE(PlayerStorage::HasUnsavedChanges());
    // A crash now (no Save, no Close) keeps the last saved state.
    EngineTest::SetUp();
    ASSERT_TRUE(PlayerStorage::Open(_db));
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 3);
    EXPECT_TRUE(PlayerStorage::HasKey("gone"));
    PlayerStorage::DeleteKey("gone");
    PlayerStorage::SetInt("levelIndex", 4);
    ASSERT_TRUE(PlayerStorage::Save());
    Relaunch();
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 4);
    EXPECT_FALSE(PlayerStorage::HasKey("gone"));
}

TEST_F(PlayerStorageTest, DeleteAllEmptiesTheFileAndLaterWritesSurvive) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::SetInt("a", 1);
    PlayerStorage::SetInt("b", 2);
    ASSERT_TRUE(PlayerStorage::Save());
    PlayerStorage::DeleteAll();
    PlayerStorage::SetInt("c", 3);
    EXPECT_FALSE(PlayerStorage::HasKey("a"));
    ASSERT_TRUE(PlayerStorage::Save());
    Relaunch();
    EXPECT_FALSE(PlayerStorage::HasKey("a"));
    EXPECT_FALSE(PlayerStorage::HasKey("b"));
    EXPECT_EQ(PlayerStorage::GetInt("c"), 3);
}

TEST_F(PlayerStorageTest, ChangesMadeBeforeOpenAreKeptOverTheFile) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::SetInt("kept", 1);
    PlayerStorage::SetInt("overwritten", 1);
    PlayerStorage::SetInt("removed", 1);
    PlayerStorage::Close();
    EngineTest::SetUp();
    PlayerStorage::SetInt("overwritten", 2);
    PlayerStorage::DeleteKey("removed");
    ASSERT_TRUE(PlayerStorage::Open(_db));
    EXPECT_EQ(PlayerStorage::GetInt("kept"), 1);
    EXPECT_EQ(PlayerStorage::GetInt("overwritten"), 2);
    EXPECT_FALSE(PlayerStorage::HasKey("removed"));
    Relaunch();
    EXPECT_EQ(PlayerStorage::GetInt("kept"), 1);
    EXPECT_EQ(PlayerStorage::GetInt("overwritten"), 2);
    EXPECT_FALSE(PlayerStorage::HasKey("removed"));
}

TEST_F(PlayerStorageTest, WorksFromMemoryWithoutAFile) {
    EXPECT_FALSE(PlayerStorage::IsOpen());
    EXPECT_EQ(PlayerStorage::GetInt("x", 5), 5);
    PlayerStorage::SetInt("x", -9);
    EXPECT_TRUE(PlayerStorage::Save());
    EXPECT_EQ(PlayerStorage::GetInt("x", 5), -9);
    EXPECT_EQ(PlayerStorage::SaveCount(), 1);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// Files that are not a save of this game, or a save with odd values. Each
// gives one clear error, never stops the game, keeps the file aside when it
// cannot be used (nothing is carried out of it), and leaves an exact save.
TEST_F(PlayerStorageTest, BadSaveFilesAreSetAsideOrRepaired) {
    enum class Make { Bytes, Sql, TruncatedSave };
    struct Case {
        const char* what;
        Make make;
        std::string content;
        int movedAside;
        // A key the bad file holds as 7, and what the store reads for it (-1: absent).
        int levelIndex;
        const char* message;
    };
    const std::string row = "INSERT INTO player_storage VALUES ('levelIndex', 7);";
    const Case cases[] = {
        {"text file", Make::Bytes, "this is not a database\n", 1, -1, "not a usable database"},
        {"random header", Make::Bytes, std::string(4096, '\x5a'), 1, -1, "not a usable database"},
        {"truncated save", Make::TruncatedSave, {}, 1, -1, "not a usable database"},
        {"0-byte file", Make::Bytes, "", 0, -1, "empty file (0 bytes)"},
        {"table without a primary key", Make::Sql,
         "CREATE TABLE player_storage (key TEXT, value INTEGER);" + row + row + row, 1, -1,
         "not a save of this game"},
        {"a view in place of the table", Make::Sql,
         "CREATE TABLE t (key TEXT, value INTEGER); CREATE VIEW player_storage AS SELECT * FROM t;", 1, -1,
         "not a save of this game"},
        {"the save beside other tables", Make::Sql, SAVE_TABLE + row + "CREATE TABLE scores (x);", 1, -1,
         "not a save of this game"},
        {"an extra column", Make::Sql,
         "CREATE TABLE player_storage (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, note TEXT);", 1,
         -1, "not a save of this game"},
        {"a newer layout version", Make::Sql, SAVE_TABLE + row + "PRAGMA user_version = 7;", 1, -1,
         "layout version is 7"},
        {"a save from before layout versions", Make::Sql, SAVE_TABLE + row, 0, 7, nullptr},
        {"a level that is text", Make::Sql,
         SAVE_TABLE + "INSERT INTO player_storage VALUES ('levelIndex', 'TEXT');", 0, -1,
         "\"levelIndex\" is 'TEXT', not a whole number"},
        // Raw bytes of the file never reach the log.
        {"a level that is a blob", Make::Sql,
         SAVE_TABLE + "INSERT INTO player_storage VALUES ('levelIndex', x'00ff41275c0a');", 0, -1,
         "\"levelIndex\" is '\\x00\\xffA\\x27\\x5c\\x0a', not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(_dir.Path());
        fs::create_directories(_dir.Path());
        if (c.make == Make::TruncatedSave) {
            ASSERT_TRUE(PlayerStorage::Open(_db));
            for (int i = 0; i < 2000; ++i)
                PlayerStorage::SetInt("key number " + std::to_string(i), i);
            PlayerStorage::SetInt("levelIndex", 7);
            PlayerStorage::Close();
            fs::resize_file(_db, fs::file_size(_db) / 2);
        } else if (c.make == Make::Sql) {
            RunSql(_db, c.content);
        } else {
            WriteFile(c.content);
        }
        EngineTest::SetUp();
        EXPECT_TRUE(PlayerStorage::Open(_db));
        EXPECT_EQ(MovedAsideCount(), c.movedAside);
        EXPECT_EQ(PlayerStorage::GetInt("levelIndex", -1), c.levelIndex);
        EXPECT_EQ(Log::ErrorCount(), c.message ? 1 : 0);
        if (c.message) {
            ASSERT_FALSE(Log::Captured().empty());
            EXPECT_NE(Log::Captured().back().text.find(c.message), std::string::npos)
                << Log::Captured().back().text;
        }
        // Two more starts that save: the file is now exactly a save of this game.
        for (int start = 0; start < 2; ++start) {
            PlayerStorage::SetInt("after", start);
            EXPECT_TRUE(PlayerStorage::Save());
            Relaunch();
        }
        EXPECT_EQ(PlayerStorage::GetInt("after"), 1);
        EXPECT_EQ(Log::ErrorCount(), 0);
        PlayerStorage::Close();
        EXPECT_EQ(QuerySql(_db, "PRAGMA user_version"), "1");
        EXPECT_EQ(QuerySql(_db, "SELECT count(*) FROM player_storage"), c.levelIndex == 7 ? "2" : "1");
        EXPECT_EQ(QuerySql(_db, "SELECT group_concat(name) FROM sqlite_schema"),
                  "player_storage,sqlite_autoindex_player_storage_1");
        EngineTest::SetUp();
    }
}

TEST_F(PlayerStorageTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    WriteFile("garbage one");
    EXPECT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::Close();
    WriteFile("garbage two");
    EXPECT_TRUE(PlayerStorage::Open(_db));
    EXPECT_EQ(MovedAsideCount(), 2);
}

TEST_F(PlayerStorageTest, FailedSaveIsLoggedAndRetried) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::SetInt("levelIndex", 1);
    ASSERT_TRUE(PlayerStorage::Save());
    ASSERT_TRUE(PlayerStorage::Flush());

    // Another connection holds the write lock, so our save cannot commit.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerStorage::SetInt("levelIndex", 2);
    PlayerStorage::Save();
    // The commit is written on the writer's thread; its failure is told by the flush.
    EXPECT_FALSE(PlayerStorage::Flush());
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    PlayerStorage::SetInt("Toothpaste", 1);
    PlayerStorage::Save(); // carries the failed commit's changes
    EXPECT_TRUE(PlayerStorage::Flush());
    EXPECT_FALSE(PlayerStorage::HasUnsavedChanges());
    Relaunch();
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 2);
    EXPECT_EQ(PlayerStorage::GetInt("Toothpaste"), 1);
}

// The last save of a run has no next save to retry it: its failure says
// what is lost, and Close reports it so the game can exit with an error.
TEST_F(PlayerStorageTest, FailedLastSaveSaysWhatIsLost) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::SetInt("levelIndex", 4);
    ASSERT_TRUE(PlayerStorage::Save());
    ASSERT_TRUE(PlayerStorage::Flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerStorage::SetInt("levelIndex", 5);
    PlayerStorage::SetInt(CYRILLIC_CRYSTAL, 30);
    EXPECT_FALSE(PlayerStorage::Close());
    ASSERT_EQ(Log::ErrorCount(), 1);
    const std::string& line = Log::Captured().back().text;
    EXPECT_NE(line.find("; not saved: 2 changes lost"), std::string::npos) << line;
    EXPECT_EQ(line.find("retried"), std::string::npos) << line;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Relaunch();
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 4);
    EXPECT_TRUE(PlayerStorage::Close());
}

TEST_F(PlayerStorageTest, KeysThatLookLikeSqlAreJustKeys) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    const std::string nasty = "x'); DROP TABLE player_storage; --";
    PlayerStorage::SetInt(nasty, 1);
    PlayerStorage::SetInt(std::string("nul\0inside", 10), 2);
    ASSERT_TRUE(PlayerStorage::Save());
    Relaunch();
    EXPECT_EQ(PlayerStorage::GetInt(nasty), 1);
    EXPECT_EQ(PlayerStorage::GetInt(std::string("nul\0inside", 10)), 2);
    EXPECT_FALSE(PlayerStorage::HasKey("nul"));
}

TEST_F(PlayerStorageTest, OutOfRangeStoredValuesAreClamped) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::SetInt("made", 1);
    PlayerStorage::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_db.c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "INSERT INTO player_storage VALUES ('big', 99999999999), ('small', -99999999999)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(PlayerStorage::Open(_db));
    EXPECT_EQ(PlayerStorage::GetInt("big"), 2147483647);
    EXPECT_EQ(PlayerStorage::GetInt("small"), -2147483647 - 1);
}

TEST_F(PlayerStorageTest, UncreatableFileRunsFromMemory) {
    const std::string blocker = (_dir / "blocker").string();
    std::ofstream(blocker) << "a file, not a folder";
    EXPECT_FALSE(PlayerStorage::Open(blocker + "/player.db"));
    EXPECT_EQ(Log::ErrorCount(), 1);
    PlayerStorage::SetInt("x", 1);
    EXPECT_TRUE(PlayerStorage::Save());
    EXPECT_EQ(PlayerStorage::GetInt("x"), 1);
}

// A step of progress reaches the file whole, with one commit, or not at all.
TEST_F(PlayerStorageTest, StepIsSavedWholeInOneCommit) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::SetInt("levelIndex", 3);
    PlayerStorage::SetInt("BoxRewardProgress", 20);
    ASSERT_TRUE(PlayerStorage::Save());
    ASSERT_TRUE(PlayerStorage::Flush());
    const int commits = PlayerStorage::CommitCount();
    {
        PlayerStorage::Transaction step;
        PlayerStorage::SetInt("BoxRewardProgress", 30);
        EXPECT_TRUE(PlayerStorage::Save());
        {
            PlayerStorage::Transaction inner; // joins the outer step
            PlayerStorage::SetInt("levelIndex", 4);
            PlayerStorage::Save();
        }
        EXPECT_TRUE(PlayerStorage::InTransaction());
        EXPECT_EQ(PlayerStorage::CommitCount(), commits);
        // A crash now: another process would read the state before the step.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(_db.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(other, "SELECT value FROM player_storage WHERE key = 'levelIndex'", -1, &select,
                           nullptr);
        ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(select, 0), 3);
        sqlite3_finalize(select);
        sqlite3_close(other);
    }
    EXPECT_FALSE(PlayerStorage::InTransaction());
    EXPECT_EQ(PlayerStorage::CommitCount(), commits + 1);
    Relaunch();
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 4);
    EXPECT_EQ(PlayerStorage::GetInt("BoxRewardProgress"), 30);
}

TEST_F(PlayerStorageTest, QuitHalfwayThroughAStepKeepsTheStateBeforeIt) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::SetInt("levelIndex", 3);
    ASSERT_TRUE(PlayerStorage::Save());
    // The step outlives the call that began it, as a level completion waits for an advert.
    std::optional<PlayerStorage::Transaction> step;
    step.emplace();
    PlayerStorage::SetInt("BoxRewardProgress", 10);
    PlayerStorage::Save();
    PlayerStorage::Transaction moved = std::move(*step);
    step.reset(); // a moved-from step ends nothing
    EXPECT_TRUE(PlayerStorage::InTransaction());
    PlayerStorage::Close();
    EXPECT_FALSE(PlayerStorage::HasKey("BoxRewardProgress"));
    const int commits = PlayerStorage::CommitCount();
    EXPECT_TRUE(moved.Commit()); // ended by the close: does nothing
    EXPECT_EQ(PlayerStorage::CommitCount(), commits);
    Relaunch();
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 3);
    EXPECT_FALSE(PlayerStorage::HasKey("BoxRewardProgress"));
}

// Whatever a step did (a value changed, a key added or removed, the store
// emptied) is undone by a quit halfway through it, and what was pending before
// the step is still saved.
TEST_F(PlayerStorageTest, QuitHalfwayThroughAStepUndoesEveryKindOfChange) {
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"changed, added and removed",
         [] {
             PlayerStorage::SetInt("levelIndex", 9);
             PlayerStorage::SetInt("added", 1);
             PlayerStorage::DeleteKey("Crystal");
             PlayerStorage::DeleteKey("pending");
         }},
        {"emptied, then written",
         [] {
             PlayerStorage::DeleteAll();
             PlayerStorage::SetInt("Crystal", 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(_db);
        Relaunch();
        PlayerStorage::SetInt("levelIndex", 3);
        PlayerStorage::SetInt("Crystal", 50);
        ASSERT_TRUE(PlayerStorage::Save());
        PlayerStorage::SetInt("pending", 7);
        std::optional<PlayerStorage::Transaction> step;
        step.emplace();
        c.change();
        PlayerStorage::Save();
        PlayerStorage::Transaction held = std::move(*step);
        PlayerStorage::Close();
        for (int launch = 0; launch < 2; ++launch) {
            EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 3);
            EXPECT_EQ(PlayerStorage::GetInt("Crystal"), 50);
            EXPECT_EQ(PlayerStorage::GetInt("pending"), 7);
            EXPECT_FALSE(PlayerStorage::HasKey("added"));
            Relaunch();
        }
    }
}

// A second copy of the game on the same folder: the lock file, or the save
// itself (a copy started after the lock file was deleted), is held by another
// open file description, exactly as another process holds it.
TEST_F(PlayerStorageTest, SecondCopyOnTheSameSaveLeavesItAlone) {
    ASSERT_TRUE(PlayerStorage::Open(_db));
    PlayerStorage::SetInt("levelIndex", 11);
    PlayerStorage::Close();
    for (const std::string& heldFile : {_db + ".lock", _db}) {
        SCOPED_TRACE(heldFile);
        EngineTest::SetUp();
        const int held = ::open(heldFile.c_str(), O_RDONLY);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        EXPECT_FALSE(PlayerStorage::Open(_db));
        EXPECT_TRUE(PlayerStorage::HeldByAnotherCopy());
        EXPECT_EQ(Log::ErrorCount(), 1);
        EXPECT_NE(Log::Captured().back().text.find("in use by another copy of the game"), std::string::npos);
        PlayerStorage::SetInt("levelIndex", 3);
        PlayerStorage::Save();
        PlayerStorage::Close();
        ::close(held);
        EngineTest::SetUp();
        ASSERT_TRUE(PlayerStorage::Open(_db));
        EXPECT_FALSE(PlayerStorage::HeldByAnotherCopy());
        EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 11);
        PlayerStorage::Close();
    }
}

namespace {
// The files a transaction cut off halfway leaves on disk, as a crash leaves
// them: the database mid-write and its hot journal. The transaction is big
// enough to spill to the file before its commit, so the database really is
// half written and the journal's header is synced. `asTheGame` writes the
// header first and then the journal's number into it, as every transaction
// of the game does; without it, and
// without `grow` (which adds rows until the file grows), the journal holds no
// image of page 1.
struct CutOff {
    std::string db, journal;
};

CutOff CutOffTransaction(const std::string& db, const std::string& change, bool asTheGame,
                         const std::string& copyAs, bool grow = true) {
    sqlite3* writer = nullptr;
    EXPECT_EQ(sqlite3_open(db.c_str(), &writer), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(writer, "PRAGMA cache_size = 10; BEGIN IMMEDIATE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    if (asTheGame) {
        // The header first, then the journal's number into it.
        EXPECT_EQ(sqlite3_exec(writer, "PRAGMA application_id = 0", nullptr, nullptr, nullptr), SQLITE_OK);
        std::ifstream journal(db + "-journal", std::ios::binary);
        unsigned char nonce[4] = {};
        journal.seekg(12);
        journal.read(reinterpret_cast<char*>(nonce), 4);
        const auto tag =
            static_cast<std::int32_t>((std::uint32_t{nonce[0]} << 24) | (std::uint32_t{nonce[1]} << 16) |
                                      (std::uint32_t{nonce[2]} << 8) | nonce[3]);
        EXPECT_EQ(sqlite3_exec(writer, ("PRAGMA application_id = " + std::to_string(tag)).c_str(), nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    EXPECT_EQ(sqlite3_exec(writer, change.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 0; grow && i < 3000; ++i)
        sqlite3_exec(writer,
                     ("INSERT INTO player_storage VALUES ('padding " + std::to_string(i) + "', " +
                      std::to_string(i) + ")")
                         .c_str(),
                     nullptr, nullptr, nullptr);
    const CutOff cut{copyAs, copyAs + "-journal"};
    fs::copy_file(db, cut.db, fs::copy_options::overwrite_existing);
    fs::copy_file(db + "-journal", cut.journal, fs::copy_options::overwrite_existing);
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    return cut;
}

int FilesNamed(const fs::path& dir, const std::string& part) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool pairedJournal = name.size() > 8 && name.compare(name.size() - 8, 8, "-journal") == 0;
        n += name.find(part) != std::string::npos && !pairedJournal ? 1 : 0;
    }
    return n;
}
} // namespace

// Journals and write-ahead logs beside a save at a known level. The save never
// uses a write-ahead log, and a journal is replayed only into the very state
// it was cut off from, after a copy of the file is kept: every row keeps the
// level, and whatever is set aside is kept beside the save, named in one line.
TEST_F(PlayerStorageTest, JournalsAndLogsBesideTheSaveNeverRewriteIt) {
    enum class Make { CutOffHere, Foreign, Stale, OtherCopy, NoPageImage, Wal, Shm, NotAJournal, Inert };
    struct Case {
        const char* what;
        Make make;
        int setAside;
        bool replayed;
    };
    const Case cases[] = {
        {"this save's own last transaction, cut off", Make::CutOffHere, 0, true},
        {"a journal of another database", Make::Foreign, 1, false},
        {"this save's journal of a transaction rolled back before its last commit", Make::Stale, 1, false},
        {"another copy's journal, of the same page count", Make::OtherCopy, 1, false},
        {"a journal without an image of page 1", Make::NoPageImage, 1, false},
        {"another database's write-ahead log and its index", Make::Wal, 2, false},
        {"a write-ahead log index alone", Make::Shm, 1, false},
        {"a journal that is not a journal", Make::NotAJournal, 1, false},
        {"a journal that was never synced", Make::Inert, 0, false},
    };
    // The save as the game leaves it: level 5 and 215 crystals, reached
    // through earlier commits; `atLevel4` is called while it was at level 4,
    // one commit before the last.
    auto makeSave = [&](const std::string& path, const std::function<void()>& atLevel4) {
        EngineTest::SetUp();
        EXPECT_TRUE(PlayerStorage::Open(path));
        for (int i = 0; i < 3000; ++i)
            PlayerStorage::SetInt("mine " + std::to_string(i), i);
        for (int level = 1; level <= 5; ++level) {
            PlayerStorage::SetInt("levelIndex", level);
            PlayerStorage::SetInt(CYRILLIC_CRYSTAL, level == 5 ? 215 : 15);
            EXPECT_TRUE(PlayerStorage::Save());
            if (level == 4 && atLevel4) {
                PlayerStorage::Close();
                atLevel4();
                EngineTest::SetUp();
                EXPECT_TRUE(PlayerStorage::Open(path));
            }
        }
        PlayerStorage::Close();
    };
    const std::string journal = _db + "-journal";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(_dir.Path());
        fs::create_directories(_dir.Path());
        const std::string other = (_dir / "other.db").string();
        const std::string toLevel1 = "UPDATE player_storage SET value = 1 WHERE key = 'levelIndex';";
        switch (c.make) {
        case Make::CutOffHere: {
            makeSave(_db, {});
            const CutOff cut = CutOffTransaction(_db, toLevel1, true, (_dir / "cut.db").string());
            fs::rename(cut.db, _db);
            fs::rename(cut.journal, journal);
            break;
        }
        case Make::Foreign:
            RunSql(other, "CREATE TABLE scores (name TEXT, points INTEGER);"
                          "CREATE TABLE player_storage (key TEXT, value INTEGER);");
            makeSave(_db, {});
            fs::rename(CutOffTransaction(other, toLevel1, false, other + ".cut").journal, journal);
            break;
        case Make::Stale: {
            std::string stale;
            makeSave(_db, [&] { stale = CutOffTransaction(_db, toLevel1, true, other).journal; });
            fs::rename(stale, journal);
            break;
        }
        case Make::OtherCopy:
            makeSave(other, {});
            makeSave(_db, {});
            ASSERT_EQ(fs::file_size(other), fs::file_size(_db));
            fs::rename(CutOffTransaction(other, toLevel1, true, other + ".cut").journal, journal);
            break;
        case Make::NoPageImage: {
            makeSave(_db, {});
            // Every row changes, the file does not grow.
            const CutOff cut =
                CutOffTransaction(_db, "UPDATE player_storage SET value = value + 1;", false, other, false);
            fs::rename(cut.journal, journal);
            break;
        }
        case Make::Wal: {
            makeSave(_db, {});
            RunSql(other, "PRAGMA journal_mode = WAL;" + SAVE_TABLE);
            sqlite3* wal = nullptr;
            ASSERT_EQ(sqlite3_open(other.c_str(), &wal), SQLITE_OK);
            sqlite3_exec(
                wal, "PRAGMA wal_autocheckpoint = 0; INSERT INTO player_storage VALUES ('levelIndex', 1);",
                nullptr, nullptr, nullptr);
            fs::copy_file(other + "-wal", _db + "-wal");
            fs::copy_file(other + "-shm", _db + "-shm");
            sqlite3_close(wal);
            break;
        }
        case Make::Shm:
            makeSave(_db, {});
            std::ofstream(_db + "-shm", std::ios::binary) << std::string(32768, '\x01');
            break;
        case Make::NotAJournal:
            makeSave(_db, {});
            std::ofstream(journal, std::ios::binary) << std::string(8192, '\x7f');
            break;
        case Make::Inert:
            makeSave(_db, {});
            std::ofstream(journal, std::ios::binary) << std::string(8192, '\0');
            break;
        }
        EngineTest::SetUp();
        EXPECT_TRUE(PlayerStorage::Open(_db));
        EXPECT_EQ(PlayerStorage::GetInt("levelIndex", -1), 5);
        EXPECT_EQ(PlayerStorage::GetInt(CYRILLIC_CRYSTAL, -1), 215);
        EXPECT_FALSE(PlayerStorage::HasKey("padding 1"));
        EXPECT_EQ(FilesNamed(_dir.Path(), ".set-aside"), c.setAside);
        EXPECT_EQ(FilesNamed(_dir.Path(), ".before-replay"), c.replayed ? 1 : 0);
        EXPECT_EQ(Log::ErrorCount(), c.setAside > 0 ? 1 : 0);
        if (c.setAside > 0) {
            const std::string& line = Log::Captured().back().text;
            for (const auto& entry : fs::directory_iterator(_dir.Path())) {
                const std::string name = entry.path().filename().string();
                if (name.find(".set-aside") != std::string::npos) {
                    EXPECT_NE(line.find(name), std::string::npos) << name << " is not named in: " << line;
                }
            }
        }
        if (c.replayed) {
            EXPECT_TRUE(Log::Contains(LogLevel::Info,
                                      "Player storage " + _db +
                                          ": its last save was cut off and is rolled back from its journal, "
                                          "the file as it was is kept as player.db.before-replay"));
        }
        // The save goes on as a sound file of its own.
        PlayerStorage::SetInt("after", 1);
        EXPECT_TRUE(PlayerStorage::Save());
        PlayerStorage::Close();
        EXPECT_EQ(QuerySql(_db, "PRAGMA integrity_check"), "ok");
        EXPECT_FALSE(fs::exists(_db + "-wal"));
        EngineTest::SetUp();
        ASSERT_TRUE(PlayerStorage::Open(_db));
        EXPECT_EQ(PlayerStorage::GetInt("levelIndex", -1), 5);
        EXPECT_EQ(Log::ErrorCount(), 0);
        PlayerStorage::Close();
    }
}
