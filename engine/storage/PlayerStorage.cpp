#include "engine/storage/PlayerStorage.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/SqliteDatabase.h"

#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <sqlite3.h>
#include <system_error>

namespace engine {
namespace {
// Long enough to ride out a brief lock, short enough not to stall a frame badly.
constexpr int BUSY_TIMEOUT_MS = 200;

using ValueMap = std::map<std::string, int, std::less<>>;
using KeySet = std::set<std::string, std::less<>>;

struct StorageState {
    ValueMap values;
    // Changes since the last successful save: keys written, keys removed, and
    // whether the whole store was emptied first.
    KeySet dirty;
    KeySet deleted;
    bool wipe = false;
    int saveCount = 0;

    std::string path;
    SqliteDatabase db;
    SqliteDatabase::Statement upsert;
    SqliteDatabase::Statement deleteOne;
    SqliteDatabase::Statement deleteEvery;
};

StorageState& S() {
    static StorageState state;
    return state;
}

void CloseDatabase() {
    StorageState& s = S();
    s.upsert = {};
    s.deleteOne = {};
    s.deleteEvery = {};
    s.db.Close();
    s.path.clear();
}

// A fresh launch: nothing in memory, no file. Pending changes are dropped on
// purpose; a running game closes the store through Close, which saves.
const ResetHook RESET{[] {
    CloseDatabase();
    StorageState& s = S();
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.wipe = false;
    s.saveCount = 0;
}};

enum class LoadOutcome { Ok, Busy, ReadOnly, Unusable };

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Ok;
    std::string error;
};

bool IsBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Opens the file into S().db and reads every row into `stored`. Checks the
// file's integrity first: a truncated database can open and still be damaged.
LoadResult LoadFile(const std::string& path, ValueMap& stored) {
    StorageState& s = S();
    SqliteDatabase& db = s.db;
    auto fail = [&](int rc) {
        LoadResult r{IsBusy(rc) ? LoadOutcome::Busy : LoadOutcome::Unusable, db.lastError()};
        CloseDatabase();
        return r;
    };
    int rc = db.Open(path, BUSY_TIMEOUT_MS);
    if (rc != SQLITE_OK)
        return fail(rc);
    {
        SqliteDatabase::Statement check;
        if ((rc = db.Prepare("PRAGMA quick_check", check)) != SQLITE_OK)
            return fail(rc);
        rc = check.Step();
        if (rc != SQLITE_ROW)
            return fail(rc);
        if (check.ColumnText(0) != "ok") {
            LoadResult r{LoadOutcome::Unusable, std::string(check.ColumnText(0))};
            check = {};
            CloseDatabase();
            return r;
        }
    }
    if (db.IsReadOnly()) {
        // Read what is there so it can be carried into a writable file.
        SqliteDatabase::Statement select;
        if (db.Prepare("SELECT key, value FROM player_storage", select) == SQLITE_OK)
            while (select.Step() == SQLITE_ROW)
                stored[std::string(select.ColumnText(0))] = static_cast<int>(select.ColumnInt(1));
        select = {};
        CloseDatabase();
        return {LoadOutcome::ReadOnly, "the file is read-only"};
    }
    rc = db.Exec(
        "CREATE TABLE IF NOT EXISTS player_storage (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
    if (rc != SQLITE_OK)
        return fail(rc);
    {
        SqliteDatabase::Statement select;
        if ((rc = db.Prepare("SELECT key, value FROM player_storage", select)) != SQLITE_OK)
            return fail(rc);
        while ((rc = select.Step()) == SQLITE_ROW) {
            // Values written by something else may not fit 32 bits; clamp rather than wrap.
            const long long v = select.ColumnInt(1);
            const long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
            stored[std::string(select.ColumnText(0))] = static_cast<int>(v < lo ? lo : v > hi ? hi : v);
        }
        if (rc != SQLITE_DONE) {
            select = {};
            return fail(rc);
        }
    }
    if ((rc = db.Prepare("INSERT OR REPLACE INTO player_storage (key, value) VALUES (?1, ?2)", s.upsert)) !=
            SQLITE_OK ||
        (rc = db.Prepare("DELETE FROM player_storage WHERE key = ?1", s.deleteOne)) != SQLITE_OK ||
        (rc = db.Prepare("DELETE FROM player_storage", s.deleteEvery)) != SQLITE_OK)
        return fail(rc);
    s.path = path;
    return {};
}

// Renames the file (and SQLite's side files, whose stale journal would
// otherwise be replayed into the new database) to a free "<path>.corrupt[.N]".
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = path + ".corrupt";
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-journal", ec); ++n)
        target = path + ".corrupt." + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec)
        return {};
    for (const char* side : {"-journal", "-wal", "-shm"})
        if (fs::exists(path + side, ec))
            fs::rename(path + side, target + side, ec);
    return target;
}

// Lays the changes made in memory (before Open) over the values read from the file.
void MergePending(ValueMap& stored) {
    StorageState& s = S();
    if (s.wipe)
        stored.clear();
    for (const std::string& key : s.deleted)
        stored.erase(key);
    for (const std::string& key : s.dirty)
        stored[key] = s.values.at(key);
    s.values = std::move(stored);
}
} // namespace

bool PlayerStorage::Open(const std::string& dbPath) {
    if (IsOpen())
        Close();
    if (dbPath.empty())
        return false;
    StorageState& s = S();
    ValueMap stored;
    LoadResult result = LoadFile(dbPath, stored);
    if (result.outcome == LoadOutcome::Busy) {
        Log::ErrorF("Player storage {} is in use by another program ({}); playing from memory, progress will "
                    "not be saved",
                    dbPath, result.error);
        return false;
    }
    if (result.outcome != LoadOutcome::Ok) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(dbPath, ec) && std::filesystem::exists(dbPath, ec)) {
            Log::ErrorF(
                "Player storage {} is not a file ({}); playing from memory, progress will not be saved",
                dbPath, result.error);
            return false;
        }
        if (std::filesystem::exists(dbPath, ec)) {
            const std::string aside = MoveAside(dbPath);
            if (aside.empty()) {
                Log::ErrorF("Player storage {} cannot be used ({}) nor moved aside; playing from memory",
                            dbPath, result.error);
                return false;
            }
            if (result.outcome == LoadOutcome::ReadOnly)
                Log::ErrorF(
                    "Player storage {} is read-only; moved it to {} and carried its values into a new file",
                    dbPath, aside);
            else
                Log::ErrorF("Player storage {} is not a usable database ({}); moved it to {} and started "
                            "from defaults",
                            dbPath, result.error, aside);
        }
        ValueMap carried = std::move(stored);
        stored.clear();
        result = LoadFile(dbPath, stored);
        if (result.outcome != LoadOutcome::Ok) {
            Log::ErrorF(
                "Player storage {} cannot be created ({}); playing from memory, progress will not be saved",
                dbPath, result.error);
            return false;
        }
        for (auto& [key, value] : carried)
            stored.try_emplace(key, value);
        MergePending(stored);
        // Values rescued from a read-only file go to the new file at the next save.
        for (const auto& entry : carried)
            if (s.values.contains(entry.first))
                s.dirty.insert(entry.first);
        return true;
    }
    MergePending(stored);
    return true;
}

void PlayerStorage::Close() {
    if (IsOpen())
        Save();
    CloseDatabase();
}

bool PlayerStorage::IsOpen() {
    return S().db.IsOpen();
}
const std::string& PlayerStorage::FilePath() {
    return S().path;
}

int PlayerStorage::GetInt(std::string_view key, int defaultValue) {
    const ValueMap& values = S().values;
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void PlayerStorage::SetInt(std::string_view key, int value) {
    StorageState& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end())
        it = s.values.emplace(std::string(key), value).first;
    else
        it->second = value;
    if (auto d = s.deleted.find(key); d != s.deleted.end())
        s.deleted.erase(d);
    if (!s.dirty.contains(key))
        s.dirty.emplace(key);
}

bool PlayerStorage::HasKey(std::string_view key) {
    return S().values.contains(key);
}

void PlayerStorage::DeleteKey(std::string_view key) {
    StorageState& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end())
        s.values.erase(it);
    else if (IsOpen())
        return;
    // Before Open the key may still be in the file; remember to remove it there.
    if (auto d = s.dirty.find(key); d != s.dirty.end())
        s.dirty.erase(d);
    s.deleted.emplace(key);
}

void PlayerStorage::DeleteAll() {
    StorageState& s = S();
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.wipe = true;
}

bool PlayerStorage::Save() {
    StorageState& s = S();
    ++s.saveCount;
    // From memory there is nowhere to write; the changes stay pending so a
    // later Open carries them into the file.
    if (!IsOpen() || !HasUnsavedChanges())
        return true;
    SqliteDatabase& db = s.db;
    // The first failure stops the rest; its message is taken at once, since
    // later calls (reset, rollback) overwrite the connection's message.
    std::string error;
    auto check = [&](int rc) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && error.empty())
            error = db.lastError();
        return error.empty();
    };
    auto run = [&](SqliteDatabase::Statement& st) {
        if (error.empty())
            check(st.Step());
        st.Reset();
    };
    check(db.Exec("BEGIN IMMEDIATE"));
    if (s.wipe)
        run(s.deleteEvery);
    for (const std::string& key : s.deleted) {
        s.deleteOne.BindText(1, key);
        run(s.deleteOne);
    }
    for (const std::string& key : s.dirty) {
        s.upsert.BindText(1, key);
        s.upsert.BindInt(2, s.values.at(key));
        run(s.upsert);
    }
    if (error.empty())
        check(db.Exec("COMMIT"));
    if (!error.empty()) {
        if (db.InTransaction())
            db.Exec("ROLLBACK");
        Log::ErrorF(
            "Saving player storage to {} failed ({}); the changes are kept and retried on the next save",
            s.path, error);
        return false;
    }
    s.dirty.clear();
    s.deleted.clear();
    s.wipe = false;
    return true;
}

bool PlayerStorage::HasUnsavedChanges() {
    const StorageState& s = S();
    return s.wipe || !s.dirty.empty() || !s.deleted.empty();
}

int PlayerStorage::SaveCount() {
    return S().saveCount;
}

} // namespace engine
