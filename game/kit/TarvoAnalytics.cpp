#include "game/kit/TarvoAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/DataFolder.h"
#include "game/kit/Tarvo.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <fmt/format.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace game {
namespace {
// Lines waiting for a writable folder; the oldest are dropped past the cap so
// a long session on a read-only device cannot grow without bound.
constexpr std::size_t MAX_PENDING = 1000;

struct LogState {
    std::deque<std::string> pending;
    bool reportedFailure = false;
    // The analytics file of `folder`, made again only when the data folder changes.
    std::string folder;
    std::string path;
};

LogState& State() {
    static LogState state;
    return state;
}

const engine::ResetHook RESET{[] { State() = LogState{}; }};

const std::string& AnalyticsFile() {
    LogState& state = State();
    const std::string& folder = engine::DataFolder::Path();
    if (state.path.empty() || folder != state.folder) {
        state.folder = folder;
        state.path = engine::DataFolder::File(Tarvo::ANALYTICS_FILE);
    }
    return state.path;
}

// "2024-05-01T12:00:00.123Z", into `out`.
void AppendUtcNow(fmt::memory_buffer& out) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    fmt::format_to(std::back_inserter(out), "{}.{:03}Z", std::string_view(text, length), millis);
}

// A name that JSON writes as it is: printable ASCII without quote or backslash.
bool IsPlain(std::string_view name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

// The report as one JSON line (with its newline). Names from code are plain
// and formatted in place; any other name goes through the JSON library, which
// escapes it and replaces a bad byte rather than throwing out of a report.
void FormatLine(const TarvoReport& report, fmt::memory_buffer& line) {
    fmt::memory_buffer time;
    AppendUtcNow(time);
    const std::string_view stamp(time.data(), time.size());
    const bool two = !report.secondKey.empty();
    if (IsPlain(report.event) && IsPlain(report.firstKey) && IsPlain(report.secondKey)) {
        auto out = std::back_inserter(line);
        fmt::format_to(out, R"({{"event":"{}","{}":{})", report.event, report.firstKey, report.first);
        if (two)
            fmt::format_to(out, R"(,"{}":{})", report.secondKey, report.second);
        fmt::format_to(out,
                       R"(,"time":"{}"}})"
                       "\n",
                       stamp);
        return;
    }
    nlohmann::ordered_json record{{"event", report.event}, {report.firstKey, report.first}};
    if (two)
        record[std::string(report.secondKey)] = report.second;
    record["time"] = stamp;
    const std::string text = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line.append(text.data(), text.data() + text.size());
    line.push_back('\n');
}

// False when the file's last line was cut short (a power loss in the middle of
// a write): the next record then begins on a line of its own.
bool EndsWithNewline(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct stat info {};
    char last = '\n';
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) != 1)
        last = '\n';
    ::close(fd);
    return last == '\n';
}

// Writes all of `text`; false when the file would not take it.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Appends every pending line, then `line` (when not empty); true when the
// file took them all. What it did not take stays pending, `line` included.
bool Flush(LogState& state, std::string_view line) {
    const std::string& path = AnalyticsFile();
    if (path.empty() || !engine::DataFolder::IsWritable())
        return false;
    const bool fresh = EndsWithNewline(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = fresh || WriteAll(fd, "\n");
    while (ok && !state.pending.empty()) {
        ok = WriteAll(fd, state.pending.front()) && WriteAll(fd, "\n");
        if (ok)
            state.pending.pop_front();
    }
    ok = ok && WriteAll(fd, line);
    ::close(fd);
    return ok;
}

// Keeps the line (without its newline) for the next report that can be written.
void Keep(LogState& state, std::string_view line) {
    line.remove_suffix(1);
    state.pending.emplace_back(line);
    if (state.pending.size() > MAX_PENDING)
        state.pending.pop_front();
}
} // namespace

std::string TarvoAnalytics::Path() {
    return AnalyticsFile();
}

std::size_t TarvoAnalytics::Pending() {
    return State().pending.size();
}

void TarvoAnalytics::Append(const TarvoReport& report) {
    fmt::memory_buffer line;
    FormatLine(report, line);
    LogState& state = State();
    if (Flush(state, std::string_view(line.data(), line.size()))) {
        state.reportedFailure = false;
        return;
    }
    Keep(state, std::string_view(line.data(), line.size()));
    // A read-only folder was reported once, by the folder itself.
    const bool readOnlyFolder = !engine::DataFolder::Path().empty() && !engine::DataFolder::IsWritable();
    if (!state.reportedFailure && !readOnlyFolder) {
        state.reportedFailure = true;
        engine::Log::Error(fmt::format("Analytics: cannot append to \"{}\"; reports are kept in memory until "
                                       "the data folder can be written",
                                       Path()));
    }
}

} // namespace game
