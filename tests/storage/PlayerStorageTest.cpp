#include "engine/storage/PlayerStorage.h"

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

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

// Files that are not a usable database: each is moved aside with an error and
// the game starts from defaults; the next save works on a fresh file.
TEST_F(PlayerStorageTest, UnusableFileIsMovedAsideAndDefaultsUsed) {
    struct Case {
        const char* what;
        bool truncateRealDatabase;
        std::string bytes;
    };
    const Case cases[] = {
        {"text file", false, "this is not a database\n"},
        {"random header", false, std::string(4096, '\x5a')},
        {"truncated database", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearCaptured();
        fs::remove_all(_dir.Path());
        fs::create_directories(_dir.Path());
        if (c.truncateRealDatabase) {
            ASSERT_TRUE(PlayerStorage::Open(_db));
            for (int i = 0; i < 2000; ++i)
                PlayerStorage::SetInt("key number " + std::to_string(i), i);
            ASSERT_TRUE(PlayerStorage::Save());
            PlayerStorage::Close();
            EngineTest::SetUp();
            fs::resize_file(_db, fs::file_size(_db) / 2);
        } else {
            WriteFile(c.bytes);
        }
        EXPECT_TRUE(PlayerStorage::Open(_db));
        EXPECT_EQ(MovedAsideCount(), 1);
        EXPECT_EQ(Log::ErrorCount(), 1);
        EXPECT_FALSE(PlayerStorage::HasKey("key number 5"));
        PlayerStorage::SetInt("after", 1);
        EXPECT_TRUE(PlayerStorage::Save());
        Relaunch();
        EXPECT_EQ(PlayerStorage::GetInt("after"), 1);
        PlayerStorage::Close();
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

    // Another connection holds the write lock, so our save cannot commit.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerStorage::SetInt("levelIndex", 2);
    EXPECT_FALSE(PlayerStorage::Save());
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_TRUE(PlayerStorage::HasUnsavedChanges());
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    PlayerStorage::SetInt("Toothpaste", 1);
    EXPECT_TRUE(PlayerStorage::Save());
    EXPECT_FALSE(PlayerStorage::HasUnsavedChanges());
    Relaunch();
    EXPECT_EQ(PlayerStorage::GetInt("levelIndex"), 2);
    EXPECT_EQ(PlayerStorage::GetInt("Toothpaste"), 1);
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
