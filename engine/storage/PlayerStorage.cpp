#include "engine/storage/PlayerStorage.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileLock.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/SaveWriter.h"
#include "engine/storage/SideFiles.h"
#include "engine/storage/SqliteDatabase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace engine {
namespace {
// Long enough to ride out a brief lock, short enough not to stall a frame badly.
constexpr int BUSY_TIMEOUT_MS = 200;

using ValueMap = std::map<std::string, int, std::less<>>;

// A key as memory holds it, and whether the file still lacks that: a present
// key is written by the next save, an absent one removed from the file.
struct Value {
    int value = 0;
    bool present = false;
    bool dirty = false;
};

// A key once it has been seen. Entries are kept when a key is removed, so a
// key that comes and goes, level after level, costs no memory after the first
// time; `before` is what a quit halfway through a step puts back.
struct Entry {
    Value now;
    // The step in which `before` was noted; in any other step it is stale.
    unsigned step = 0;
    Value before;
};
using Entries = std::map<std::string, Entry, std::less<>>;

struct StorageState {
    Entries entries;
    // The whole file is emptied before the changes are written.
    bool wipe = false;
    int saveCount = 0;
    int commitCount = 0;

    // Open steps of progress; the outermost one's number, and whether the
    // store was to be emptied when it began.
    int depth = 0;
    unsigned step = 0;
    bool wipeBeforeStep = false;
    // Bumped whenever open steps are abandoned, so their objects then do nothing.
    unsigned generation = 1;

    std::string path;
    // The lock beside the save (with the holder's process id), and the lock
    // on the save itself once it exists (see FileLock).
    FileLock lock;
    FileLock fileLock;
    bool heldElsewhere = false;
    SqliteDatabase db;
    // A new save's file is created, its table made and its layout version
    // written by the first save, so a quit before it leaves no empty file.
    bool filePending = false;
    bool tablePending = false;
    bool versionPending = false;
    // Opens every transaction by writing the header's application id, so
    // that the journal's first page image is page 1 (see RollbackJournal).
    SqliteDatabase::Statement touchHeader;
    SqliteDatabase::Statement upsert;
    SqliteDatabase::Statement deleteOne;
    SqliteDatabase::Statement deleteEvery;
    // True while a file backs the store (main thread). The fields above, from
    // `db` on, are the writer's while it runs.
    bool open = false;
    // Declared last, so that at exit it stops, and finishes its commits,
    // before the connection it writes through goes away.
    SaveWriter writer;
};

StorageState& S() {
    static StorageState state;
    return state;
}

// The entry about to change, with its state noted first if a step is open
// and this is its first change in the step.
Value& Change(Entry& entry) {
    const StorageState& s = S();
    if (s.depth > 0 && entry.step != s.step) {
        entry.step = s.step;
        entry.before = entry.now;
    }
    return entry.now;
}

Value& Change(std::string_view key) {
    Entries& entries = S().entries;
    auto it = entries.find(key);
    if (it == entries.end())
        it = entries.emplace(std::string(key), Entry{}).first;
    return Change(it->second);
}

void CloseDatabase() {
    StorageState& s = S();
    s.writer.Stop();
    s.open = false;
    s.touchHeader = {};
    s.upsert = {};
    s.deleteOne = {};
    s.deleteEvery = {};
    s.db.Close();
    s.fileLock.Release();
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
    s.entries.clear();
    s.wipe = false;
    s.saveCount = 0;
    s.commitCount = 0;
    s.heldElsewhere = false;
    s.depth = 0;
    s.wipeBeforeStep = false;
    ++s.generation;
}};

// Puts memory back as it was when the outermost open step began and forgets
// the open steps: what they changed never reaches the file.
void AbandonSteps() {
    StorageState& s = S();
    if (s.depth == 0)
        return;
    for (auto& [key, entry] : s.entries)
        if (entry.step == s.step)
            entry.now = entry.before;
    s.wipe = s.wipeBeforeStep;
    s.depth = 0;
    ++s.generation;
    Log::Info("Player storage: closed halfway through a step of progress; the save keeps the state from "
              "before that step");
}

// Lays the changes made in memory (before Open) over the values read from the
// file; they stay pending, as the file still lacks them.
void MergePending(ValueMap& stored) {
    StorageState& s = S();
    if (s.wipe)
        stored.clear();
    Entries merged;
    for (auto& [key, value] : stored)
        merged[key].now = Value{value, true, false};
    // Keys known before, and absent from the file, keep their entries (absent).
    for (auto& [key, entry] : s.entries) {
        Entry& kept = merged[key];
        if (entry.now.dirty)
            kept.now = entry.now;
    }
    s.entries = std::move(merged);
}

// A value that is not a whole number is reported once and dropped, so the key
// reads as absent (its owner's default) and the next save removes it.
void DropNotNumbers(const std::string& path, const SaveFile::Contents& read, bool canRemove) {
    for (const auto& [key, text] : read.notNumbers) {
        Log::ErrorF("Player storage {}: the stored \"{}\" is '{}', not a whole number; it is taken as absent",
                    path, SaveFile::Escaped(key), text);
        if (!canRemove)
            continue;
        Value& value = Change(key);
        if (!value.present || !value.dirty)
            value = Value{0, false, true};
    }
}

// Opens `path` for writing into S().db and reads it, with the full integrity
// check when a journal is being replayed into it. The database stays open
// when the verdict is Ok or Empty; a file that does not exist yet is Empty and
// is created by the first save.
SaveFile::Contents OpenForWriting(const std::string& path, bool fullCheck) {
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
    // A file switched to a write-ahead log elsewhere goes back to the
    // rollback journal the save's checks are made for.
    s.db.Exec("PRAGMA journal_mode = DELETE");
    SaveFile::Contents read = SaveFile::Read(s.db, fullCheck);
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
    // Nothing can be removed from a file that is only read.
    for (auto& [key, entry] : s.entries)
        if (!entry.now.present)
            entry.now.dirty = false;
    Log::ErrorF(
        "Player storage {} is in a read-only folder: the save was read, but progress will not be kept", path);
    return false;
}

bool WriteCommit(const SaveWriter::Commit& commit, std::string& error);
bool WritePending();
void LogWriterFailures();

void Adopt(const std::string& path, SaveFile::Contents& read) {
    StorageState& s = S();
    s.path = path;
    s.open = true;
    s.writer.Start(WriteCommit);
    s.tablePending = read.verdict == SaveFile::Verdict::Empty;
    s.versionPending = read.layoutVersion != SaveFile::LAYOUT_VERSION;
    MergePending(read.values);
    DropNotNumbers(path, read, true);
}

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
    // The save itself is locked too, so that a copy started after the lock
    // file was deleted still finds it held.
    if (fs::exists(dbPath, ec)) {
        const FileLock::Result held = s.fileLock.Hold(dbPath, false);
        if (held != FileLock::Result::Locked) {
            s.heldElsewhere = held == FileLock::Result::HeldElsewhere;
            if (s.heldElsewhere)
                Log::ErrorF(
                    "Player storage {} is in use by another copy of the game; this copy does not touch it",
                    dbPath);
            else
                Log::ErrorF(
                    "Player storage {} cannot be locked ({}); playing from memory, progress will not be "
                    "saved",
                    dbPath, s.fileLock.Error());
            s.lock.Release();
            return false;
        }
    }
    // Only now, with the locks held, can a journal be told apart from one that
    // a running copy is still writing.
    const SideFiles::Outcome side = SideFiles::Settle(dbPath);
    if (side.blocked) {
        CloseDatabase();
        return false;
    }
    if (fs::exists(dbPath, ec) && fs::file_size(dbPath, ec) == 0 && !ec)
        Log::ErrorF("Player storage {} is an empty file (0 bytes), not a save; a new save is started in it",
                    dbPath);

    SaveFile::Contents read = OpenForWriting(dbPath, side.replaying);
    if (read.verdict == SaveFile::Verdict::Busy) {
        Log::ErrorF("Player storage {} is locked by another program ({}); playing from memory, progress will "
                    "not be saved",
                    dbPath, read.reason);
        CloseDatabase();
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
    // The new file is locked when the first save creates it.
    s.fileLock.Release();
    const std::string aside = SaveFile::MoveAside(dbPath);
    if (aside.empty()) {
        Log::ErrorF("Player storage {} cannot be used ({}) nor moved aside; playing from memory", dbPath,
                    usable ? "the file is read-only" : read.reason);
        CloseDatabase();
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
    SaveFile::Contents fresh = OpenForWriting(dbPath, false);
    for (auto& [key, value] : carried.values)
        fresh.values.try_emplace(key, value);
    fresh.notNumbers = std::move(carried.notNumbers);
    Adopt(dbPath, fresh);
    // Values rescued from a read-only file go to the new file at the next save.
    for (const auto& entry : carried.values)
        if (auto it = s.entries.find(entry.first); it != s.entries.end() && it->second.now.present)
            it->second.now.dirty = true;
    return true;
}

bool PlayerStorage::Close() {
    AbandonSteps();
    StorageState& s = S();
    bool saved = true;
    if (s.open) {
        WritePending();
        SaveWriter::Commit left = s.writer.Stop();
        // What failed before is either written by now or part of what is left.
        s.writer.TakeFailures();
        std::string error;
        // The last try, on this thread now that the writer has stopped.
        if (!left.Empty() && !WriteCommit(left, error)) {
            Log::ErrorF("Saving player storage to {} failed ({}); not saved: {} change{} lost", s.path, error,
                        left.Size(), left.Size() == 1 ? "" : "s");
            saved = false;
        }
    }
    CloseDatabase();
    return saved;
}

bool PlayerStorage::Flush() {
    const bool written = S().writer.Flush();
    LogWriterFailures();
    return written;
}

bool PlayerStorage::IsOpen() {
    return S().open;
}

const std::string& PlayerStorage::FilePath() {
    return S().path;
}

bool PlayerStorage::HeldByAnotherCopy() {
    return S().heldElsewhere;
}

namespace {
const Value* Find(std::string_view key) {
    const Entries& entries = S().entries;
    const auto it = entries.find(key);
    return it == entries.end() || !it->second.now.present ? nullptr : &it->second.now;
}
} // namespace

int PlayerStorage::GetInt(std::string_view key, int defaultValue) {
    const Value* value = Find(key);
    return value ? value->value : defaultValue;
}

void PlayerStorage::SetInt(std::string_view key, int value) {
    // With a file open, a value that is not pending is the file's own: writing
    // it again would change nothing but cost a flush.
    if (const Value* stored = Find(key); stored && stored->value == value && IsOpen())
        return;
    Change(key) = Value{value, true, true};
}

void PlayerStorage::Expect(std::string_view key) {
    Entries& entries = S().entries;
    if (entries.find(key) == entries.end())
        entries.emplace(std::string(key), Entry{});
}

bool PlayerStorage::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void PlayerStorage::DeleteKey(std::string_view key) {
    // Before Open the key may still be in the file; remember to remove it there.
    if (!Find(key) && IsOpen())
        return;
    Change(key) = Value{0, false, true};
}

void PlayerStorage::DeleteAll() {
    StorageState& s = S();
    for (auto& [key, entry] : s.entries)
        Change(entry) = Value{};
    s.wipe = true;
}

bool PlayerStorage::Save() {
    StorageState& s = S();
    ++s.saveCount;
    // Inside a step the changes wait for its end, which saves them together.
    return s.depth > 0 || WritePending();
}

namespace {
// Hands the changes made since the last commit to the writer, as one commit.
bool WritePending() {
    StorageState& s = S();
    LogWriterFailures();
    // From memory there is nowhere to write; the changes stay pending so a
    // later Open carries them into the file.
    if (!s.open)
        return true;
    SaveWriter::Commit commit;
    commit.wipe = s.wipe;
    for (auto& [key, entry] : s.entries)
        if (entry.now.dirty) {
            commit.changes.emplace(std::string_view(key),
                                   entry.now.present ? std::optional<int>(entry.now.value) : std::nullopt);
            entry.now.dirty = false;
        }
    s.wipe = false;
    if (commit.Empty())
        return !s.writer.Failed();
    ++s.commitCount;
    s.writer.Push(std::move(commit));
    return !s.writer.Failed();
}

void LogWriterFailures() {
    const StorageState& s = S();
    for (const std::string& error : S().writer.TakeFailures())
        Log::ErrorF(
            "Saving player storage to {} failed ({}); the changes are kept and retried on the next save",
            s.path, error);
}

// The random number in the header of a journal SQLite has just begun.
std::optional<std::uint32_t> JournalNonce(const std::string& journalPath) {
    std::array<unsigned char, 4> bytes{};
    std::ifstream journal(journalPath, std::ios::binary);
    journal.seekg(12);
    if (!journal.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
        return std::nullopt;
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// Writes one commit as one transaction. Runs on the writer's thread, which
// owns the connection and its statements while it runs.
bool WriteCommit(const SaveWriter::Commit& commit, std::string& error) {
    StorageState& s = S();
    SqliteDatabase& db = s.db;
    if (s.filePending) {
        // Locked as it is created, before SQLite writes into it.
        if (const FileLock::Result held = s.fileLock.Hold(s.path, true); held != FileLock::Result::Locked) {
            error = held == FileLock::Result::HeldElsewhere
                        ? "another copy of the game created it and holds it"
                        : "it cannot be created: " + s.fileLock.Error();
            return false;
        }
        if (db.Open(s.path, BUSY_TIMEOUT_MS) != SQLITE_OK) {
            error = "it cannot be created: " + db.lastError();
            db.Close();
            return false;
        }
        s.filePending = false;
    }
    // The first failure stops the rest; its message is taken at once, since
    // later calls (reset, rollback) overwrite the connection's message.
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
    // The header is changed first, so that the journal's first page image is
    // page 1; then it takes the journal's own random number, which ties the
    // file's state to the journal of the transaction that made it.
    if (!s.touchHeader && error.empty())
        check(db.Prepare("PRAGMA application_id = 0", s.touchHeader));
    run(s.touchHeader);
    if (const std::optional<std::uint32_t> nonce = JournalNonce(s.path + "-journal");
        nonce && error.empty()) {
        std::array<char, 48> sql{};
        fmt::format_to_n(sql.data(), sql.size() - 1, "PRAGMA application_id = {}",
                         static_cast<std::int32_t>(*nonce));
        check(db.Exec(sql.data()));
    }
    if (s.tablePending && error.empty())
        check(db.Exec(SaveFile::CREATE_TABLE));
    if ((s.tablePending || s.versionPending) && error.empty())
        check(db.Exec(SaveFile::SET_LAYOUT_VERSION));
    if (!s.upsert && error.empty() &&
        check(db.Prepare("INSERT OR REPLACE INTO player_storage (key, value) VALUES (?1, ?2)", s.upsert)) &&
        check(db.Prepare("DELETE FROM player_storage WHERE key = ?1", s.deleteOne)))
        check(db.Prepare("DELETE FROM player_storage", s.deleteEvery));
    if (commit.wipe)
        run(s.deleteEvery);
    for (const auto& [key, value] : commit.changes)
        if (!value) {
            s.deleteOne.BindText(1, key);
            run(s.deleteOne);
        }
    for (const auto& [key, value] : commit.changes)
        if (value) {
            s.upsert.BindText(1, key);
            s.upsert.BindInt(2, *value);
            run(s.upsert);
        }
    if (error.empty())
        check(db.Exec("COMMIT"));
    if (!error.empty()) {
        if (db.InTransaction())
            db.Exec("ROLLBACK");
        // A table made in the failed transaction is gone again.
        if (s.tablePending) {
            s.touchHeader = {};
            s.upsert = {};
            s.deleteOne = {};
            s.deleteEvery = {};
        }
        return false;
    }
    s.tablePending = false;
    s.versionPending = false;
    DataFolder::Persist();
    return true;
}
} // namespace

bool PlayerStorage::HasUnsavedChanges() {
    const StorageState& s = S();
    return s.wipe || std::any_of(s.entries.begin(), s.entries.end(),
                                 [](const auto& entry) { return entry.second.now.dirty; });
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
    if (s.depth++ == 0) {
        ++s.step;
        s.wipeBeforeStep = s.wipe;
        // A step begins once the one before it is on disk, so that what the
        // game shows of this one (a payout, a chest opened) never stands on
        // two commits still unwritten: a kill costs at most this step.
        s.writer.Flush();
    }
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
    return WritePending();
}

} // namespace engine
