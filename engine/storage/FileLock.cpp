/*
 * Takes non-blocking exclusive flock locks on files and keeps the winning descriptor open, since
 * closing it gives the lock up. Acquire also records the process id in the file, which a losing
 * process reads back through ReadHolder; Hold leaves the content alone.
 */
#include "engine/storage/FileLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {
long ReadHolder(int fd) {
    // One byte stays zero so the text is always terminated: "4711\n" gives 4711, an empty file 0.
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    return n > 0 ? std::strtol(text, nullptr, 10) : 0;
}
} // namespace

FileLock::Result FileLock::Acquire(const std::string& path) {
    // Must come before the open: flock treats a second open of the same file as a rival, even
    // within one process.
    Release();
    _holder = 0;
    _error.clear();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        _error = std::strerror(error);
        if (error == EROFS || error == EACCES || error == EPERM) {
            // A lock file left by an earlier run can still say who holds it.
            const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (reader >= 0) {
                // A shared lock is refused only while someone holds the exclusive one; closing the
                // reader drops it again.
                const bool held = ::flock(reader, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
                if (held)
                    _holder = ReadHolder(reader);
                ::close(reader);
                if (held)
                    return Result::HeldElsewhere;
            }
            return Result::ReadOnly;
        }
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            _holder = ReadHolder(fd);
        _error = std::strerror(error);
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, so a shorter id leaves no digits of a longer one behind. Failure here doesn't
    // cost the lock.
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    _fd = fd;
    return Result::Locked;
}

FileLock::Result FileLock::Hold(const std::string& path, bool create) {
    Release();
    _holder = 0;
    _error.clear();
    // A lock needs no write access: the file may be read-only.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
    if (fd < 0) {
        _error = std::strerror(errno);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        _error = std::strerror(error);
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    _fd = fd;
    return Result::Locked;
}

void FileLock::Release() {
    if (_fd >= 0) {
        ::close(_fd);
        // Makes a repeated Release harmless, as when the destructor follows an explicit call.
        _fd = -1;
    }
}

} // namespace engine
