#include "engine/storage/SaveWriter.h"

#include <utility>

namespace engine {

#ifdef ROLLCRUSH_SAVE_POOL
std::pmr::memory_resource* SaveWriter::Pool() {
    // Lives as long as the process: commits may outlast any one writer.
    static std::pmr::synchronized_pool_resource* pool = new std::pmr::synchronized_pool_resource;
    return pool;
}

SaveWriter::Changes SaveWriter::NewChanges() {
    return Changes(Pool());
}
#else
SaveWriter::Changes SaveWriter::NewChanges() {
    return {};
}
#endif

void SaveWriter::Commit::Join(Commit&& later) {
    if (later.wipe) {
        *this = std::move(later);
        return;
    }
    for (auto& [key, value] : later.changes)
        changes.insert_or_assign(key, value);
}

void SaveWriter::Start(Write write) {
    Stop();
    _write = std::move(write);
    _stopping = false;
#ifndef __EMSCRIPTEN__
    _thread = std::thread([this] { Run(); });
#endif
}

void SaveWriter::Push(Commit commit) {
    if (!_write || commit.Empty())
        return;
#ifdef __EMSCRIPTEN__
    _failed.Join(std::move(commit));
    std::string error;
    if (_write(_failed, error))
        _failed = {};
    else
        _failures.push_back(std::move(error));
#else
    {
        // One commit at a time: a kill then costs at most the one being
        // written, as when the caller wrote it itself. A commit made while the
        // one before is still being written waits for it.
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _queue.empty() && !_writing; });
        _queue.push_back(std::move(commit));
    }
    _wake.notify_one();
#endif
}

void SaveWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty())
            return;
        // A commit that failed goes in the same transaction as the next.
        Commit commit = std::move(_failed);
        _failed = {};
        while (!_queue.empty()) {
            commit.Join(std::move(_queue.front()));
            _queue.pop_front();
        }
        _writing = true;
        lock.unlock();
        std::string error;
        const bool written = _write(commit, error);
        lock.lock();
        _writing = false;
        if (!written) {
            // Commits pushed meanwhile go over it at the next write.
            _failed = std::move(commit);
            _failures.push_back(std::move(error));
        }
        _idle.notify_all();
    }
}

bool SaveWriter::Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && !_writing; });
    return _failed.Empty();
}

SaveWriter::Commit SaveWriter::Stop() {
    if (_thread.joinable()) {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    _write = nullptr;
    Commit left = std::move(_failed);
    _failed = {};
    _queue.clear();
    return left;
}

std::vector<std::string> SaveWriter::TakeFailures() {
    std::lock_guard lock(_mutex);
    return std::exchange(_failures, {});
}

bool SaveWriter::Pending() const {
    std::lock_guard lock(_mutex);
    return !_queue.empty() || _writing || !_failed.Empty();
}

bool SaveWriter::Failed() const {
    std::lock_guard lock(_mutex);
    return !_failed.Empty();
}

} // namespace engine
