#pragma once

#include <string>

namespace engine {

// An exclusive lock on a file, held for as long as the object lives, so that
// two copies of the game never write one save. The save holds two: one on a
// small file beside it, into which the holder writes its process id so that a
// second copy can say who holds it (and which covers a save not yet created),
// and one on the database file itself, which no file the player can delete
// decides. The lock is the operating system's (it goes with the process, a
// crash or kill included); the file itself stays.
class FileLock {
public:
    enum class Result {
        Locked,        // this process holds the lock now
        HeldElsewhere, // another process holds it
        ReadOnly,      // the folder cannot be written, so no lock file can be made
        Failed,        // anything else (a missing folder, a name that is a folder...)
    };

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { Release(); }

    // Creates the file if needed, takes the lock without waiting and writes
    // this process's id into the file.
    Result Acquire(const std::string& path);
    // Takes the lock on a file without writing to it (creating it empty when
    // `create` is set and it is missing). On the database, the descriptor is
    // kept open until SQLite has closed its own: closing any descriptor of a
    // file drops the process's SQLite locks on it.
    Result Hold(const std::string& path, bool create);
    void Release();
    bool Held() const { return _fd >= 0; }
    // After HeldElsewhere: the holder's process id, 0 when it could not be read.
    long Holder() const { return _holder; }
    // After ReadOnly or Failed: what the system said.
    const std::string& Error() const { return _error; }

private:
    int _fd = -1;
    long _holder = 0;
    std::string _error;
};

} // namespace engine
