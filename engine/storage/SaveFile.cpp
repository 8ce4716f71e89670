/*
 * Judges whether an open SQLite database is the player's save, loads its values, and can rename a
 * file out of the way. Read goes from the file's soundness to its layout version, schema, columns
 * and last its rows, and returns at the first step that fails, so values come only from a table
 * that passed the earlier checks. Nothing is kept between calls; findings travel in the returned
 * Contents.
 */
#include "engine/storage/SaveFile.h"

#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace engine {
namespace {
constexpr std::string_view TABLE = "player_storage";
// SQLite itself gives this name to the index behind the TEXT primary key, so it appears in the
// schema although CREATE_TABLE never mentions it.
constexpr std::string_view KEY_INDEX = "sqlite_autoindex_player_storage_1";

// Extended result codes keep the primary code in their low byte: SQLITE_BUSY_RECOVERY is 261, and
// 261 & 0xff is 5, SQLITE_BUSY.
bool IsBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Ignores case, so a column declared as KEY text still matches. The casts are needed because
// std::tolower is undefined for a negative char.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// What a failed call says, as a verdict on the file.
SaveFile::Contents Failure(SqliteDatabase& db, int rc) {
    SaveFile::Contents c;
    // A lock says nothing about the file's state, so it is kept apart; every other code counts as
    // damage.
    c.verdict = IsBusy(rc) ? SaveFile::Verdict::Busy : SaveFile::Verdict::Damaged;
    c.reason = db.lastError();
    return c;
}

// Starts from fresh Contents, so a layout version already read survives only in the reason's
// words.
SaveFile::Contents Foreign(std::string reason) {
    SaveFile::Contents c;
    c.verdict = SaveFile::Verdict::Foreign;
    c.reason = std::move(reason);
    return c;
}

// The table's columns must be exactly the save's: key TEXT NOT NULL as the
// primary key, value INTEGER NOT NULL.
bool HasTheSaveColumns(SqliteDatabase& db) {
    SqliteDatabase::Statement info;
    if (db.Prepare("PRAGMA table_info(player_storage)", info) != SQLITE_OK)
        return false;
    struct Column {
        std::string_view name, type;
        long long notNull, pk;
    };
    // The last number is the column's place in the primary key, counted from 1, with 0 for a
    // column outside it. The order of the columns matters too.
    constexpr Column expected[] = {{"key", "TEXT", 1, 1}, {"value", "INTEGER", 1, 0}};
    std::size_t n = 0;
    while (info.Step() == SQLITE_ROW) {
        if (n >= std::size(expected))
            return false;
        const Column& want = expected[n++];
        if (!SameWord(info.ColumnText(1), want.name) || !SameWord(info.ColumnText(2), want.type) ||
            info.ColumnInt(3) != want.notNull || info.ColumnInt(5) != want.pk)
            return false;
    }
    return n == std::size(expected);
}
} // namespace

SaveFile::Contents SaveFile::Read(SqliteDatabase& db, bool fullCheck) {
    int rc = SQLITE_OK;
    {
        SqliteDatabase::Statement check;
        if ((rc = db.Prepare(fullCheck ? "PRAGMA integrity_check" : "PRAGMA quick_check", check)) !=
            SQLITE_OK)
            return Failure(db, rc);
        if ((rc = check.Step()) != SQLITE_ROW)
            return Failure(db, rc);
        // A sound file gives the single row "ok"; otherwise the first row describes a problem, and
        // only that row goes into the reason.
        if (check.ColumnText(0) != "ok") {
            Contents c;
            c.verdict = Verdict::Damaged;
            c.reason = std::string(check.ColumnText(0));
            return c;
        }
    }
    Contents c;
    {
        SqliteDatabase::Statement version;
        if ((rc = db.Prepare("PRAGMA user_version", version)) != SQLITE_OK ||
            (rc = version.Step()) != SQLITE_ROW)
            return Failure(db, rc);
        c.layoutVersion = static_cast<int>(version.ColumnInt(0));
    }
    std::vector<std::string> objects;
    bool table = false, index = false;
    {
        SqliteDatabase::Statement schema;
        if ((rc = db.Prepare("SELECT type, name FROM sqlite_schema ORDER BY name", schema)) != SQLITE_OK)
            return Failure(db, rc);
        while ((rc = schema.Step()) == SQLITE_ROW) {
            const std::string_view type = schema.ColumnText(0), name = schema.ColumnText(1);
            table = table || (type == "table" && name == TABLE);
            index = index || (type == "index" && name == KEY_INDEX);
            objects.push_back(fmt::format("{} {}", type, name));
        }
        if (rc != SQLITE_DONE)
            return Failure(db, rc);
    }
    if (objects.empty()) {
        if (c.layoutVersion != 0)
            return Foreign(fmt::format("it has no tables but layout version {}", c.layoutVersion));
        c.verdict = Verdict::Empty;
        return c;
    }
    // With the count held at 2, the two flags leave no room for anything else: one extra view,
    // trigger or index makes 3 and the file is Foreign.
    if (!table || !index || objects.size() != 2)
        return Foreign(fmt::format("it holds {}, not just the table {}", fmt::join(objects, ", "), TABLE));
    if (!HasTheSaveColumns(db))
        return Foreign(fmt::format(
            "its table {} is not (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)", TABLE));
    // Version 0 passes and is handed on in layoutVersion, so the caller can tell such a save from
    // one marked 1.
    if (c.layoutVersion != 0 && c.layoutVersion != LAYOUT_VERSION)
        return Foreign(
            fmt::format("its layout version is {}; this game knows {}", c.layoutVersion, LAYOUT_VERSION));
    SqliteDatabase::Statement select;
    if ((rc = db.Prepare("SELECT key, value FROM player_storage", select)) != SQLITE_OK)
        return Failure(db, rc);
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::string key(select.ColumnText(0));
        // INTEGER affinity does not force the type: the text abc or the real 1.5 is stored as it
        // is. Such a row is reported and reading goes on.
        if (!select.ColumnIsInteger(1)) {
            c.notNumbers.emplace_back(std::move(key), Escaped(select.ColumnText(1)));
            continue;
        }
        // Values written by something else may not fit 32 bits; clamp rather
        // than wrap, and leave the range of each key to the code that owns it.
        const long long v = select.ColumnInt(1);
        // With a 32-bit int, 3000000000 is kept as 2147483647.
        const long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        c.values[std::move(key)] = static_cast<int>(v < lo ? lo : v > hi ? hi : v);
    }
    // Rows gathered before an error are dropped with c, so part of a save never passes for the
    // whole.
    if (rc != SQLITE_DONE)
        return Failure(db, rc);
    return c;
}

std::string SaveFile::Escaped(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The length of the UTF-8 sequence this byte starts, 0 when it starts none.
        const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                                   : lead >= 0xe0 && lead <= 0xef ? 3
                                   : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                                  : 0;
        // The length test comes first and keeps the loop inside the string. For the bytes d0 96
        // the lead gives 2, and 96 & c0 is 80, so both are copied unchanged.
        bool whole = length > 0 && i + length <= bytes.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(bytes[i + k]) & 0xc0) == 0x80;
        if (whole) {
            out.append(bytes.substr(i, length));
            i += length;
        } else if (lead >= 0x20 && lead < 0x7f && lead != '\\' && lead != '\'' && lead != '"') {
            out.push_back(static_cast<char>(lead));
            ++i;
        } else {
            // Only one byte is consumed, so the bytes after a broken sequence are judged on their
            // own: e2 41 lacks a third byte and comes out as \xe2A.
            out += fmt::format("\\x{:02x}", lead);
            ++i;
        }
    }
    return out;
}

std::string SaveFile::MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = path + ".corrupt";
    // The journal's name must be free too, or the moved file would be paired with a stranger's
    // journal. When save.db.corrupt is taken, save.db.corrupt.1 is tried next.
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-journal", ec); ++n)
        target = path + ".corrupt." + std::to_string(n);
    // The database goes first: if this rename fails, its side files have not been touched.
    fs::rename(path, target, ec);
    if (ec)
        return {};
    // The journal belongs to the file (one that did not belong to it was set
    // aside before the file was opened), so it goes along rather than into the next database.
    for (const char* side : {"-journal", "-wal", "-shm"})
        if (fs::exists(path + side, ec))
            fs::rename(path + side, target + side, ec);
    return target;
}

} // namespace engine
