#pragma once

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Thin RAII owner of one SQLite connection and its prepared statements, used
// by PlayerStorage. Every statement binds its values as parameters; no text
// from outside is ever spliced into SQL. Errors come back as SQLite result
// codes with the connection's message in lastError().
class SqliteDatabase {
public:
    // One prepared statement; finalised when destroyed.
    class Statement {
    public:
        Statement() = default;
        explicit Statement(sqlite3_stmt* stmt) : _stmt(stmt) {}
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&& other) noexcept;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();

        // Binds parameter `index` (1-based) as UTF-8 text of exactly these bytes.
        int BindText(int index, std::string_view text);
        int BindInt(int index, long long value);
        // Steps once: SQLITE_ROW, SQLITE_DONE or an error code.
        int Step();
        // Resets the statement and clears its bindings so it can run again.
        void Reset();
        std::string_view ColumnText(int column) const;
        long long ColumnInt(int column) const;
        // True when the column holds an integer (not text, a real, a blob or NULL).
        bool ColumnIsInteger(int column) const;
        explicit operator bool() const { return _stmt != nullptr; }

    private:
        sqlite3_stmt* _stmt = nullptr;
    };

    SqliteDatabase() = default;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase() { Close(); }

    // Opens or creates the file for reading and writing; returns a result code.
    int Open(const std::string& path, int busyTimeoutMs);
    // Opens an existing file for reading only; returns a result code.
    int OpenReadOnly(const std::string& path, int busyTimeoutMs);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    // True between BEGIN and COMMIT/ROLLBACK.
    bool InTransaction() const;
    // True when SQLite could only open the file for reading.
    bool IsReadOnly() const;
    // Runs SQL without parameters (schema and transaction control only).
    int Exec(const char* sql);
    // Prepares one statement; on failure the statement is empty and the code returned.
    int Prepare(const char* sql, Statement& out);
    // The connection's message for the last failed call.
    std::string lastError() const;

private:
    int OpenWith(const std::string& path, int flags, int busyTimeoutMs);

    sqlite3* _db = nullptr;
    std::string _openError;
};

} // namespace engine
