#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
// The browser's C++ library has no memory resources; there the commits are
// written at once on the caller's thread and take plain heap memory.
#if __has_include(<memory_resource>)
#include <memory_resource>
#define ROLLCRUSH_SAVE_POOL 1
#endif
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Writes the save's commits on a thread of its own, one transaction each, in
// the order they were made, so that no frame waits for the disk to sync. One
// commit is written at a time, and a commit made while the one before is
// still being written waits for it (and PlayerStorage begins a step only
// once the commit before it is written), so a kill costs at most the commit
// being written, exactly as when the frame wrote it. A commit that fails is joined
// to the next one (its changes first, the next one's over them) and written
// with it, never left behind by it. In a build
// without threads (the browser, whose folder lives in memory) each commit is
// written at once on the caller's thread.
//
// The writer owns the file's connection while it runs; PlayerStorage touches
// it again only after Stop. Failures are not logged on the writer's thread
// (the log belongs to the main thread): they are handed back by TakeFailures.
class SaveWriter {
public:
    // One step of progress: the store emptied first, then each key set to a
    // value or (nullopt) removed.
#ifdef ROLLCRUSH_SAVE_POOL
    using Key = std::pmr::string;
    using Changes = std::pmr::map<Key, std::optional<int>, std::less<>>;
#else
    using Key = std::string;
    using Changes = std::map<Key, std::optional<int>, std::less<>>;
#endif
    // A commit's changes live in one pool, as does the queue, so that handing
    // a commit over takes no heap memory once the pool has grown: the frame
    // that wins or loses a level allocates nothing.
    static Changes NewChanges();
    struct Commit {
        bool wipe = false;
        Changes changes = NewChanges();
        bool Empty() const { return !wipe && changes.empty(); }
        // The number of changes it holds, the emptying counted as one.
        std::size_t Size() const { return changes.size() + (wipe ? 1 : 0); }
        // Lays `later` over this commit.
        void Join(Commit&& later);
    };
    // Writes one commit; on failure returns false with the reason in `error`.
    using Write = std::function<bool(const Commit&, std::string& error)>;

    SaveWriter() = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    ~SaveWriter() {
        Stop();
    }

    // Starts the thread that runs `write` for every commit pushed.
    void Start(Write write);
    bool Running() const {
        return static_cast<bool>(_write);
    }
    void Push(Commit commit);
    // Waits until every commit pushed so far has been written or has failed;
    // true when nothing is left unwritten.
    bool Flush();
    // Flushes and ends the thread. Returns what failed and is still unwritten
    // (empty when everything reached the file).
    Commit Stop();
    // The reasons of writes that failed since the last call, oldest first.
    std::vector<std::string> TakeFailures();
    // True while a commit waits, is being written or failed and waits for the next.
    bool Pending() const;
    // True when a write failed and its changes wait for the next commit.
    bool Failed() const;

private:
    void Run();

    Write _write;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
#ifdef ROLLCRUSH_SAVE_POOL
    std::pmr::deque<Commit> _queue{Pool()};
    // The memory of every commit's changes and of the queue: blocks freed by
    // the writer's thread are kept for the next commits of the main thread.
    static std::pmr::memory_resource* Pool();
#else
    std::deque<Commit> _queue;
#endif
    // What failed, waiting to be written with the next commit.
    Commit _failed;
    bool _writing = false;
    bool _stopping = false;
    std::vector<std::string> _failures;
    std::thread _thread;
};

} // namespace engine
