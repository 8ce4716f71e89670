#pragma once

#include <string>

namespace engine {

// The files SQLite keeps beside a database ("-journal", "-wal", "-shm") and
// what the save does with them before SQLite opens it, since SQLite would
// otherwise read them back into the save. The save never uses a write-ahead
// log, so a "-wal" or "-shm" is never its own; a rollback journal is replayed
// only when it belongs to the file's current state (see RollbackJournal), and
// a byte copy of the file and its journal is kept first. Nothing is deleted:
// every file set aside is renamed to "<name>.set-aside[.N]" beside the save,
// and one log line names what was set aside or kept.
class SideFiles {
public:
    struct Outcome {
        // A journal of the file will be replayed when SQLite opens it: the
        // file wants its full integrity check afterwards.
        bool replaying = false;
        // A file SQLite must not see could not be moved, or no copy could be
        // kept before a replay: the save must not be opened for writing.
        bool blocked = false;
    };

    // Call with the save locked and before any connection opens it.
    static Outcome Settle(const std::string& databasePath);
};

} // namespace engine
