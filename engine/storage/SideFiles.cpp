/*
 * Prepares the files beside a save before SQLite opens it: moves away those that must not be
 * applied, and copies the save and its journal when a replay is due. Settle handles the
 * write-ahead files, then has RollbackJournal judge the journal, and logs the result once at the
 * end. It must run while no connection is open on the database, because Inspect reads both files
 * directly.
 */
#include "engine/storage/SideFiles.h"

#include "engine/core/Log.h"
#include "engine/storage/RollbackJournal.h"

#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <system_error>
#include <vector>

namespace engine {
namespace {
namespace fs = std::filesystem;

// The first of "<path><suffix>", "<path><suffix>.1", ... for which neither
// the name nor the name with "-journal" exists, so nothing is overwritten.
std::string FreeName(const std::string& path, const std::string& suffix) {
    std::error_code ec;
    std::string name = path + suffix;
    // A leftover journal would be paired with whatever file is placed at this name, so its
    // presence alone makes the name taken.
    for (int n = 1; fs::exists(name, ec) || fs::exists(name + "-journal", ec); ++n)
        name = path + suffix + "." + std::to_string(n);
    return name;
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}
} // namespace

SideFiles::Outcome SideFiles::Settle(const std::string& databasePath) {
    Outcome outcome;
    std::vector<std::string> setAside;
    std::string failure;
    // Only the first failure is kept for the log, but the remaining files are still tried.
    auto setAsideFile = [&](const std::string& file, const std::string& why) {
        const std::string target = FreeName(file, ".set-aside");
        std::error_code ec;
        fs::rename(file, target, ec);
        if (ec && failure.empty())
            failure = fmt::format("{} cannot be moved aside ({}), and SQLite would read it into the save",
                                  file, ec.message());
        else if (!ec)
            setAside.push_back(fmt::format("{} as {} ({})", FileName(file), FileName(target), why));
    };
    std::error_code ec;
    for (const char* side : {"-wal", "-shm"})
        if (const std::string file = databasePath + side; fs::exists(file, ec))
            setAsideFile(file, "the save never uses a write-ahead log");

    const std::string journal = databasePath + "-journal";
    std::string copy;
    const RollbackJournal::Verdict verdict = RollbackJournal::Inspect(databasePath, journal);
    // For Kind::None neither branch runs, and a journal that SQLite does not replay stays where it
    // is.
    if (verdict.kind == RollbackJournal::Kind::Unproven) {
        setAsideFile(journal, "it does not belong to this save: " + verdict.reason);
    } else if (verdict.kind == RollbackJournal::Kind::Belongs) {
        // The replay rewrites the file and SQLite then deletes the journal:
        // both are copied first, under names SQLite would pair the same way.
        copy = FreeName(databasePath, ".before-replay");
        fs::copy_file(databasePath, copy, ec);
        // The journal is copied only after the database, and ec then holds the result of the last
        // copy tried, so the tests below catch a failure of either.
        if (!ec)
            fs::copy_file(journal, copy + "-journal", ec);
        if (ec && failure.empty())
            failure =
                fmt::format("no copy of it can be kept before its journal is replayed ({})", ec.message());
        outcome.replaying = !ec;
    }

    // One failure outweighs the rest: the outcome is blocked even when the journal belongs and
    // both copies were made.
    if (!failure.empty()) {
        outcome.blocked = true;
        Log::ErrorF("Player storage {}: {}; playing from memory, progress will not be saved", databasePath,
                    failure);
        return outcome;
    }
    const std::string replay =
        outcome.replaying
            ? fmt::format("its last save was cut off and is rolled back from its journal, the file "
                          "as it was is kept as {}",
                          FileName(copy))
            : std::string();
    // Setting a file aside is logged as an error, with any replay added to the same line; a replay
    // alone is only information.
    if (!setAside.empty())
        Log::ErrorF("Player storage {}: set aside {}{}{}", databasePath, fmt::join(setAside, ", "),
                    replay.empty() ? "; the save is kept as it is" : "; ", replay);
    else if (!replay.empty())
        Log::InfoF("Player storage {}: {}", databasePath, replay);
    return outcome;
}

} // namespace engine
