/*
 * Wraps the SQLite C API, passing result codes straight back to the caller. Both ways of opening
 * go through OpenWith, which keeps a connection only if the open succeeded. Prepare then hands out
 * move-only statements that are bound, stepped, read and reset for the next run.
 */
#include "engine/storage/SqliteDatabase.h"

#include <sqlite3.h>

namespace engine {

SqliteDatabase::Statement::Statement(Statement&& other) noexcept : _stmt(other._stmt) {
    // The source must let go of its pointer, or both destructors would finalise the same
    // statement.
    other._stmt = nullptr;
}

SqliteDatabase::Statement& SqliteDatabase::Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(_stmt);
        _stmt = other._stmt;
        other._stmt = nullptr;
    }
    return *this;
}

SqliteDatabase::Statement::~Statement() {
    sqlite3_finalize(_stmt);
}

int SqliteDatabase::Statement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's buffer may go away.
    return sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int SqliteDatabase::Statement::BindInt(int index, long long value) {
    return sqlite3_bind_int64(_stmt, index, value);
}

int SqliteDatabase::Statement::Step() {
    return sqlite3_step(_stmt);
}

void SqliteDatabase::Statement::Reset() {
    // An empty statement (one whose preparation failed) has nothing to reset.
    if (!_stmt)
        return;
    // A statement that has been stepped refuses new bindings until it is reset; the reset alone
    // would keep the old values.
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
}

std::string_view SqliteDatabase::Statement::ColumnText(int column) const {
    // Text is fetched before its size because the fetch may convert the value and change its byte
    // count. The view points into SQLite's memory and ends with the next Step, Reset or finalise;
    // NULL gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    const int bytes = sqlite3_column_bytes(_stmt, column);
    return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

long long SqliteDatabase::Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

bool SqliteDatabase::Statement::ColumnIsInteger(int column) const {
    return sqlite3_column_type(_stmt, column) == SQLITE_INTEGER;
}

int SqliteDatabase::Open(const std::string& path, int busyTimeoutMs) {
    return OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMs);
}

int SqliteDatabase::OpenReadOnly(const std::string& path, int busyTimeoutMs) {
    return OpenWith(path, SQLITE_OPEN_READONLY, busyTimeoutMs);
}

int SqliteDatabase::OpenWith(const std::string& path, int flags, int busyTimeoutMs) {
    Close();
    _openError.clear();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, so the message is copied before
        // that handle is closed.
        _openError = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return rc;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    _db = db;
    return SQLITE_OK;
}

void SqliteDatabase::Close() {
    if (_db) {
        // close_v2 finishes closing once the last statement is finalised, so
        // the order in which owners go away does not matter.
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

bool SqliteDatabase::InTransaction() const {
    return _db && sqlite3_get_autocommit(_db) == 0;
}

// A read-write open can succeed on a write-protected file, so a good result from Open does not
// prove that writes will work.
bool SqliteDatabase::IsReadOnly() const {
    return _db && sqlite3_db_readonly(_db, "main") == 1;
}

int SqliteDatabase::Exec(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
}

int SqliteDatabase::Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(_db, sql, -1, &stmt, nullptr);
    // Assigning finalises whatever statement `out` held before, even when this prepare failed.
    out = Statement(rc == SQLITE_OK ? stmt : nullptr);
    if (rc != SQLITE_OK)
        sqlite3_finalize(stmt);
    return rc;
}

std::string SqliteDatabase::lastError() const {
    // After a failed open there is no connection to ask, so the message saved by OpenWith answers.
    return _db ? sqlite3_errmsg(_db) : _openError;
}

} // namespace engine
