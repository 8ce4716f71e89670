#pragma once

#include <string>
#include <string_view>

namespace engine {

// The player's key/value storage of 32-bit integers, kept on SQLite.
//
// Values live in memory; SetInt, DeleteKey and DeleteAll change memory only,
// and Save makes every change since the last save one commit. Commits are
// written by the save's writer thread, one transaction each and in the order
// they were made, so that no frame waits for the disk (see SaveWriter); a
// kill can cost the last commits not yet written, never half of one nor one
// without those before it. A Transaction groups the changes of one logical step of
// progress (a level completion, a box claim, the start-up) so that they reach
// the file together, with one flush, however many Saves the step calls.
// Keys are UTF-8 and compared byte for byte ("Сrystal" with a Cyrillic first
// letter and "Crystal" are different keys, and so are " Key" and "Key").
//
// Before Open (and when no file can be used) the store works from memory
// only, which is what tests and a player without a writable data folder get.
// While open, the store holds an exclusive lock on the file itself and on
// "<file>.lock" (which says who holds it) so that a second copy of the game
// on the same folder cannot overwrite this one's progress, even with the lock
// file deleted. Before SQLite opens the file, a write-ahead log and its index are
// set aside (the save never uses one), and so is a rollback journal that does
// not belong to the file's current state; a journal that does is replayed
// after a copy of the file is kept, and the file then gets the full integrity
// check (see SideFiles). A file that is not a database, is damaged, has another
// layout than the save's, or cannot be opened is moved aside with an error in
// the log and the game starts from defaults (the file is kept as it was); a
// read-only file's values are carried into a new file; a save in a read-only
// folder is read, and the game goes on from memory. A save that fails is
// logged and its changes are written by the next Save, so nothing already
// committed is lost; only when the last save, at Close, fails are they lost,
// and then the log says so. Static state; main thread only (the writer's
// thread is the store's own).
class PlayerStorage {
public:
    // One logical step of progress. While a step is open, Save only notes that
    // the store wants saving; when the outermost step ends, everything changed
    // since it began is written in one SQLite transaction. Steps nest: an inner
    // one joins the outer. Ending a step is the commit, so a scope is a step:
    //   { PlayerStorage::Transaction step; SetInt(a, 1); Save(); SetInt(b, 2); Save(); }
    // A step can be moved to outlive the call that began it (a level
    // completion waits for an advert). If the store is closed while a step is
    // still open (the game quits halfway through it), the file keeps what it
    // held before the step began, so a restart never sees half a step.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(Transaction&& other) noexcept;
        Transaction& operator=(Transaction&& other) noexcept;
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends the step now (the destructor then does nothing). Returns false
        // when an earlier write is known to have failed; its changes then go
        // with this commit.
        bool Commit();
        // Lets go of the step without ending it. Only for a holder that is
        // reset together with the store, which forgets its open steps itself;
        // anywhere else the step would stay open for good.
        void Detach() { _generation = 0; }

    private:
        // Which opening of the store this step belongs to; 0 once ended.
        unsigned _generation = 0;
    };

    // Opens (or creates) the database file, locks it and loads it; changes
    // made before Open are kept on top of the stored values. Returns false
    // when the game has to run from memory (an empty path means memory only).
    static bool Open(const std::string& dbPath);
    // True when the last Open found the file locked by another copy of the game.
    static bool HeldByAnotherCopy();
    // Saves pending changes and closes the file (an open step is abandoned,
    // see Transaction); the store then works from memory. Returns false when
    // this last save failed: its changes are lost, and the log says how many.
    static bool Close();
    // True while a database file backs the store.
    static bool IsOpen();
    // The file in use, or empty when running from memory.
    static const std::string& FilePath();

    // The stored value, or `defaultValue` when the key is absent.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Sets a value in memory; Save writes it.
    static void SetInt(std::string_view key, int value);
    // Makes room for a key that play will write, so that writing it then
    // takes no memory; the key stays absent until it is set.
    static void Expect(std::string_view key);
    // True when the key has a value (in memory, saved or not).
    static bool HasKey(std::string_view key);
    // Removes a key in memory; Save removes it from the file.
    static void DeleteKey(std::string_view key);
    // Removes every key in memory; Save empties the file.
    static void DeleteAll();
    // Makes the pending changes one commit for the writer. Returns false when
    // an earlier write is known to have failed (it is logged here); its
    // changes go with this commit.
    static bool Save();
    // Waits until every commit made so far is written. Returns false (and
    // logs) when a write failed; its changes go with the next commit.
    static bool Flush();

    // True when changes wait for a Save to make them a commit (Flush tells
    // when the commits have reached the file).
    static bool HasUnsavedChanges();
    // Number of Save calls since launch (lets tests check that a setter flushed).
    static int SaveCount();
    // Number of commits made since launch: one per step.
    static int CommitCount();
    // True while a step is open.
    static bool InTransaction();
};

} // namespace engine
