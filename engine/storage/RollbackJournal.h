#pragma once

#include <string>

namespace engine {

// Tells whether the rollback journal beside a database file belongs to it.
// SQLite replays a hot journal into its database when it opens it; a journal
// left behind by another file (a save replaced by a copy while a crashed
// run's journal stayed) would be replayed into the wrong file and damage it.
// The journal's header records the page size and the database's size when
// the interrupted transaction began, and its first page image the database's
// header as it was then: all of it must agree with the file.
class RollbackJournal {
public:
    struct Verdict {
        bool foreign = false;
        // Why the journal is foreign, in words for the log.
        std::string reason;
    };

    // Reads both files (no database connection may be open on them).
    // A missing, empty or inactive journal is not foreign.
    static Verdict Inspect(const std::string& databasePath, const std::string& journalPath);
};

} // namespace engine
