#pragma once

#include <string>

namespace engine {

// Tells whether the rollback journal beside a database file belongs to the
// file's current state. SQLite replays a hot journal into its database when
// it opens it; a journal left by another file (a save replaced by a copy), by
// another copy of this game, or by an older state of this very save would be
// replayed into the wrong pages and damage or roll back the save.
//
// The proof is the journal's image of page 1, the database header as it was
// when the interrupted transaction began: the save changes the header first
// in every transaction, so every journal it writes starts with that image,
// and then writes the journal's own random number (from the journal's header)
// into the header's application id. The journal belongs when the file's page
// 1 is still that image byte for byte (the transaction had not written it
// yet), or when it is the page the transaction wrote: carrying this journal's
// number, the change counter one higher, the same schema. A journal of
// another transaction (one that was rolled back, while another made the
// file's state) carries another number. A journal without an image of page 1
// proves nothing and does not belong.
class RollbackJournal {
public:
    enum class Kind {
        // Nothing to decide: no journal, one SQLite does not replay, or a new
        // save's first, whose replay only empties the file again.
        None,
        Belongs,  // a hot journal of this file's current state: SQLite replays it
        Unproven, // a journal that must not be replayed: set it aside
    };
    struct Verdict {
        Kind kind = Kind::None;
        // Why the journal does not belong, in words for the log.
        std::string reason;
    };

    // Reads both files (no database connection may be open on them).
    static Verdict Inspect(const std::string& databasePath, const std::string& journalPath);
};

} // namespace engine
