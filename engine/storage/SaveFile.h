#pragma once

#include "engine/storage/SqliteDatabase.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The layout of the player's save and the checks that a file is one: the
// file is intact (SQLite's quick check, or its full integrity check after a
// journal was replayed into it), holds exactly the one table
// `player_storage (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)`
// with its key index and nothing else, and carries a layout version this game
// knows (`PRAGMA user_version`; 0 is a save from before versions were kept).
// The header's application id holds the random number of the journal of the
// transaction that last wrote the file, which ties the file to its journals
// (see RollbackJournal).
// Used by PlayerStorage; the functions here read or rename, they never write
// values.
class SaveFile {
public:
    // The layout version written into new saves.
    static constexpr int LAYOUT_VERSION = 1;
    static constexpr const char* SET_LAYOUT_VERSION = "PRAGMA user_version = 1";
    static constexpr const char* CREATE_TABLE =
        "CREATE TABLE IF NOT EXISTS player_storage (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

    enum class Verdict {
        Ok,      // a save of this game
        Empty,   // an empty database (a new file): the table is still to be made
        Busy,    // another program holds SQLite's lock on it
        Damaged, // not a database, or one that fails its integrity check
        Foreign, // an intact database of another layout
    };

    struct Contents {
        Verdict verdict = Verdict::Ok;
        // What was wrong, in words for the log.
        std::string reason;
        int layoutVersion = 0;
        std::map<std::string, int, std::less<>> values;
        // Keys whose value is not a whole number, with the value as text
        // escaped for the log (see Escaped): not taken into `values`.
        std::vector<std::pair<std::string, std::string>> notNumbers;
    };

    // Checks and reads the database open in `db`; `fullCheck` runs the
    // integrity check that reads every page instead of the quick one.
    static Contents Read(SqliteDatabase& db, bool fullCheck = false);
    // Bytes read from a file made fit for one log line: valid UTF-8 stays as
    // it is (a Cyrillic key reads as itself), and a control byte, a backslash,
    // a quote or a byte that is not UTF-8 (a blob's NUL or 0xFF) is written
    // as \xNN, so no raw byte of the file reaches the log.
    static std::string Escaped(std::string_view bytes);
    // Renames the file and its journal to a free "<path>.corrupt[.N]"; the new
    // path, or empty when the rename failed.
    static std::string MoveAside(const std::string& path);
};

} // namespace engine
