#include "engine/storage/PlayerStorage.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileLock.h"
#include "engine/storage/RollbackJournal.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/SqliteDatabase.h"

#include <filesystem>
#include <map>
#include <set>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace engine {
namespace {
// Long enough to ride out a brief lock, short enough not to stall a frame badly.
constexpr int BUSY_TIMEOUT_MS = 200;

using ValueMap = std::map<std::string, int, std::less<>>;
using KeySet = std::set<std::string, std::less<>>;

// What is in memory beyond the file: the values, and the changes since the
// last successful save (keys written, keys removed, and whether the whole
// store was emptied first).
struct Contents {
    ValueMap values;
    KeySet dirty;
    KeySet deleted;
    bool wipe = false;
};

struct StorageState {
    ValueMap values;
    KeySet dirty;
    KeySet deleted;
    bool wipe = false;
    int saveCount = 0;
    int commitCount = 0;

    // Open steps of progress, and the contents as they stood when the
    // outermost began (what a quit halfway through the step goes back to).
    int depth = 0;
    Contents beforeStep;
    // Bumped whenever open steps are abandoned, so their objects then do nothing.
    unsigned generation = 1;

    std::string path;
    FileLock lock;
    bool heldElsewhere = false;
    SqliteDatabase db;
    // A new save's file is created, its table made and its layout version
    // written by the first save, so a quit before it leaves no empty file.
    bool filePending = false;
    bool tablePending = false;
    bool versionPending = false;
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
    s.lock.Release();
    s.path.clear();
    s.filePending = false;
    s.tablePending = false;
    s.versionPending = false;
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
    s.commitCount = 0;
    s.heldElsewhere = false;
    s.depth = 0;
    s.beforeStep = {};
    ++s.generation;
}};

// Puts memory back as it was when the outermost open step began and forgets
// the open steps: what they changed never reaches the file.
void AbandonSteps() {
    StorageState& s = S();
    if (s.depth == 0)
        return;
    s.values = std::move(s.beforeStep.values);
    s.dirty = std::move(s.beforeStep.dirty);
    s.deleted = std::move(s.beforeStep.deleted);
    s.wipe = s.beforeStep.wipe;
    s.beforeStep = {};
    s.depth = 0;
    ++s.generation;
    Log::Info("Player storage: closed halfway through a step of progress; the save keeps the state from "
              "before that step");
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

// A value that is not a whole number is reported once and dropped, so the key
// reads as absent (its owner's default) and the next save removes it.
void DropNotNumbers(const std::string& path, const SaveFile::Contents& read, bool canRemove) {
    StorageState& s = S();
    for (const auto& [key, text] : read.notNumbers) {
        Log::ErrorF("Player storage {}: the stored \"{}\" is '{}', not a whole number; it is taken as absent",
                    path, key, text);
        if (canRemove && !s.dirty.contains(key))
            s.deleted.insert(key);
    }
}

// Sets aside a journal that was left by another database, before SQLite
// would replay it into this one.
void SetAsideForeignJournal(const std::string& path) {
    const std::string journal = path + "-journal";
    const RollbackJournal::Verdict verdict = RollbackJournal::Inspect(path, journal);
    if (!verdict.foreign)
        return;
    const std::string aside = SaveFile::MoveJournalAside(journal);
    if (aside.empty())
        Log::ErrorF("Player storage: {} does not belong to {} ({}) and cannot be moved aside", journal, path,
                    verdict.reason);
    else
        Log::ErrorF(
            "Player storage: {} does not belong to {} ({}); moved it to {} and kept the save as it is",
            journal, path, verdict.reason, aside);
}

// Opens `path` for writing into S().db and reads it. The database stays open
// when the verdict is Ok or Empty; a file that does not exist yet is Empty and
// is created by the first save.
SaveFile::Contents OpenForWriting(const std::string& path) {
    StorageState& s = S();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        s.filePending = true;
        SaveFile::Contents fresh;
        fresh.verdict = SaveFile::Verdict::Empty;
        return fresh;
    }
    const int rc = s.db.Open(path, BUSY_TIMEOUT_MS);
    if (rc != SQLITE_OK) {
        SaveFile::Contents failed;
        failed.verdict = SaveFile::Verdict::Damaged;
        failed.reason = s.db.lastError();
        s.db.Close();
        return failed;
    }
    SaveFile::Contents read = SaveFile::Read(s.db);
    if (read.verdict != SaveFile::Verdict::Ok && read.verdict != SaveFile::Verdict::Empty)
        s.db.Close();
    return read;
}

// The folder cannot be written: the save, if there is one, is read and the
// game goes on from memory.
bool OpenReadOnly(const std::string& path) {
    StorageState& s = S();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::ErrorF("Player storage {}: the folder is read-only and holds no save; playing from memory, "
                    "progress will not be kept",
                    path);
        return false;
    }
    SqliteDatabase db;
    SaveFile::Contents read;
    if (const int rc = db.OpenReadOnly(path, BUSY_TIMEOUT_MS); rc != SQLITE_OK) {
        read.verdict = SaveFile::Verdict::Damaged;
        read.reason = db.lastError();
    } else {
        read = SaveFile::Read(db);
    }
    db.Close();
    if (read.verdict != SaveFile::Verdict::Ok && read.verdict != SaveFile::Verdict::Empty) {
        Log::ErrorF("Player storage {} is in a read-only folder and cannot be read ({}); playing from "
                    "defaults, progress will not be kept",
                    path, read.reason);
        return false;
    }
    DropNotNumbers(path, read, false);
    MergePending(read.values);
    s.deleted.clear();
    Log::ErrorF(
        "Player storage {} is in a read-only folder: the save was read, but progress will not be kept", path);
    return false;
}

void Adopt(const std::string& path, SaveFile::Contents& read) {
    StorageState& s = S();
    s.path = path;
    s.tablePending = read.verdict == SaveFile::Verdict::Empty;
    s.versionPending = read.layoutVersion != SaveFile::LAYOUT_VERSION;
    MergePending(read.values);
    DropNotNumbers(path, read, true);
}

bool WritePending();
} // namespace

bool PlayerStorage::Open(const std::string& dbPath) {
    if (IsOpen())
        Close();
    StorageState& s = S();
    s.heldElsewhere = false;
    if (dbPath.empty())
        return false;
    switch (s.lock.Acquire(dbPath + ".lock")) {
    case FileLock::Result::Locked:
        break;
    case FileLock::Result::HeldElsewhere:
        s.heldElsewhere = true;
        Log::ErrorF("Player storage {} is in use by another copy of the game{}; this copy does not touch it",
                    dbPath, s.lock.Holder() > 0 ? " (process " + std::to_string(s.lock.Holder()) + ")" : "");
        return false;
    case FileLock::Result::ReadOnly:
        return OpenReadOnly(dbPath);
    case FileLock::Result::Failed:
        Log::ErrorF(
            "Player storage {} cannot be created ({}); playing from memory, progress will not be saved",
            dbPath, s.lock.Error());
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(dbPath, ec) && !fs::is_regular_file(dbPath, ec)) {
        Log::ErrorF("Player storage {} is not a file; playing from memory, progress will not be saved",
                    dbPath);
        s.lock.Release();
        return false;
    }
    // Only now, with the lock held, can a journal be told apart from one that
    // a running copy is still writing.
    SetAsideForeignJournal(dbPath);
    if (fs::exists(dbPath, ec) && fs::file_size(dbPath, ec) == 0 && !ec)
        Log::ErrorF("Player storage {} is an empty file (0 bytes), not a save; a new save is started in it",
                    dbPath);

    SaveFile::Contents read = OpenForWriting(dbPath);
    if (read.verdict == SaveFile::Verdict::Busy) {
        Log::ErrorF("Player storage {} is locked by another program ({}); playing from memory, progress will "
                    "not be saved",
                    dbPath, read.reason);
        s.lock.Release();
        return false;
    }
    const bool usable = read.verdict == SaveFile::Verdict::Ok || read.verdict == SaveFile::Verdict::Empty;
    if (usable && !s.db.IsReadOnly()) {
        Adopt(dbPath, read);
        return true;
    }
    // A read-only file is intact, so its values go on in a new file; from a
    // damaged or foreign file nothing is carried: it is kept aside as it is.
    SaveFile::Contents carried;
    if (usable)
        carried = std::move(read);
    s.db.Close();
    const std::string aside = SaveFile::MoveAside(dbPath);
    if (aside.empty()) {
        Log::ErrorF("Player storage {} cannot be used ({}) nor moved aside; playing from memory", dbPath,
                    usable ? "the file is read-only" : read.reason);
        s.lock.Release();
        return false;
    }
    if (usable)
        Log::ErrorF("Player storage {} is read-only; moved it to {} and carried its values into a new file",
                    dbPath, aside);
    else if (read.verdict == SaveFile::Verdict::Foreign)
        Log::ErrorF("Player storage {} is not a save of this game ({}); moved it to {} and started from "
                    "defaults",
                    dbPath, read.reason, aside);
    else
        Log::ErrorF(
            "Player storage {} is not a usable database ({}); moved it to {} and started from defaults",
            dbPath, read.reason, aside);
    SaveFile::Contents fresh = OpenForWriting(dbPath);
    for (auto& [key, value] : carried.values)
        fresh.values.try_emplace(key, value);
    fresh.notNumbers = std::move(carried.notNumbers);
    Adopt(dbPath, fresh);
    // Values rescued from a read-only file go to the new file at the next save.
    for (const auto& entry : carried.values)
        if (s.values.contains(entry.first))
            s.dirty.insert(entry.first);
    return true;
}

void PlayerStorage::Close() {
    AbandonSteps();
    if (IsOpen())
        Save();
    CloseDatabase();
}

bool PlayerStorage::IsOpen() {
    return S().db.IsOpen() || S().filePending;
}

const std::string& PlayerStorage::FilePath() {
    return S().path;
}

bool PlayerStorage::HeldByAnotherCopy() {
    return S().heldElsewhere;
}

int PlayerStorage::GetInt(std::string_view key, int defaultValue) {
    const ValueMap& values = S().values;
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void PlayerStorage::SetInt(std::string_view key, int value) {
    StorageState& s = S();
    auto it = s.values.find(key);
    // With a file open, a value that is not pending is the file's own: writing
    // it again would change nothing but cost a flush.
    if (it != s.values.end() && it->second == value && IsOpen())
        return;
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
    // Inside a step the changes wait for its end, which saves them together.
    return s.depth > 0 || WritePending();
}

namespace {
bool WritePending() {
    StorageState& s = S();
    // From memory there is nowhere to write; the changes stay pending so a
    // later Open carries them into the file.
    if (!PlayerStorage::IsOpen() || !PlayerStorage::HasUnsavedChanges())
        return true;
    SqliteDatabase& db = s.db;
    if (s.filePending) {
        if (db.Open(s.path, BUSY_TIMEOUT_MS) != SQLITE_OK) {
            Log::ErrorF("Player storage {} cannot be created ({}); the changes are kept and retried on the "
                        "next save",
                        s.path, db.lastError());
            db.Close();
            return false;
        }
        s.filePending = false;
    }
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
    if (s.tablePending && error.empty())
        check(db.Exec(SaveFile::CREATE_TABLE));
    if ((s.tablePending || s.versionPending) && error.empty())
        check(db.Exec(SaveFile::SET_LAYOUT_VERSION));
    if (!s.upsert && error.empty() &&
        check(db.Prepare("INSERT OR REPLACE INTO player_storage (key, value) VALUES (?1, ?2)", s.upsert)) &&
        check(db.Prepare("DELETE FROM player_storage WHERE key = ?1", s.deleteOne)))
        check(db.Prepare("DELETE FROM player_storage", s.deleteEvery));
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
        // A table made in the failed transaction is gone again.
        if (s.tablePending) {
            s.upsert = {};
            s.deleteOne = {};
            s.deleteEvery = {};
        }
        Log::ErrorF(
            "Saving player storage to {} failed ({}); the changes are kept and retried on the next save",
            s.path, error);
        return false;
    }
    s.tablePending = false;
    s.versionPending = false;
    s.dirty.clear();
    s.deleted.clear();
    s.wipe = false;
    ++s.commitCount;
    DataFolder::Persist();
    return true;
}
} // namespace

bool PlayerStorage::HasUnsavedChanges() {
    const StorageState& s = S();
    return s.wipe || !s.dirty.empty() || !s.deleted.empty();
}

int PlayerStorage::SaveCount() {
    return S().saveCount;
}

int PlayerStorage::CommitCount() {
    return S().commitCount;
}

bool PlayerStorage::InTransaction() {
    return S().depth > 0;
}

PlayerStorage::Transaction::Transaction() {
    StorageState& s = S();
    if (s.depth++ == 0)
        s.beforeStep = Contents{s.values, s.dirty, s.deleted, s.wipe};
    _generation = s.generation;
}

PlayerStorage::Transaction::~Transaction() {
    Commit();
}

PlayerStorage::Transaction::Transaction(Transaction&& other) noexcept
    : _generation(std::exchange(other._generation, 0U)) {}

PlayerStorage::Transaction& PlayerStorage::Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        Commit();
        _generation = std::exchange(other._generation, 0U);
    }
    return *this;
}

bool PlayerStorage::Transaction::Commit() {
    StorageState& s = S();
    const bool mine = _generation != 0 && _generation == s.generation;
    _generation = 0;
    if (!mine || --s.depth > 0)
        return true;
    s.beforeStep = {};
    return WritePending();
}

} // namespace engine
