#pragma once

#include <string>
#include <string_view>

namespace engine {

// The player's key/value storage of 32-bit integers, kept on SQLite.
//
// Values live in memory; SetInt, DeleteKey and DeleteAll change memory only,
// and Save writes every change since the last successful save in one
// transaction. Keys are UTF-8 and compared byte for byte ("Сrystal" with a
// Cyrillic first letter and "Crystal" are different keys, and so are
// " Key" and "Key").
//
// Before Open (and when no file can be used) the store works from memory
// only, which is what tests and a player without a writable data folder get.
// A file that is not a database, is damaged or cannot be opened is moved aside
// with an error in the log and the game starts from defaults; a save that
// fails is logged and its changes are written by the next Save, so nothing
// already committed is lost. Static state; main thread only.
class PlayerStorage {
public:
    // Opens (or creates) the database file and loads it; changes made before
    // Open are kept on top of the stored values. Returns false when the game
    // has to run from memory. An empty path means memory only.
    static bool Open(const std::string& dbPath);
    // Saves pending changes and closes the file; the store then works from memory.
    static void Close();
    // True while a database file backs the store.
    static bool IsOpen();
    // The file in use, or empty when running from memory.
    static const std::string& FilePath();

    // The stored value, or `defaultValue` when the key is absent.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Sets a value in memory; Save writes it.
    static void SetInt(std::string_view key, int value);
    // True when the key has a value (in memory, saved or not).
    static bool HasKey(std::string_view key);
    // Removes a key in memory; Save removes it from the file.
    static void DeleteKey(std::string_view key);
    // Removes every key in memory; Save empties the file.
    static void DeleteAll();
    // Writes pending changes in one transaction. Returns false (and logs) when
    // the write failed; the changes stay pending and the next Save retries them.
    static bool Save();

    // True when changes wait for a successful Save to the file.
    static bool HasUnsavedChanges();
    // Number of Save calls since launch (lets tests check that a setter flushed).
    static int SaveCount();
};

} // namespace engine
