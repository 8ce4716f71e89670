#include "game/kit/TarvoAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/storage/DataFolder.h"
#include "game/kit/Tarvo.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <fmt/format.h>
#include <fstream>

namespace game {
namespace {
// Lines waiting for a writable folder; the oldest are dropped past the cap so
// a long session on a read-only device cannot grow without bound.
constexpr std::size_t MAX_PENDING = 1000;

struct LogState {
    std::deque<std::string> pending;
    bool reportedFailure = false;
};

LogState& State() {
    static LogState state;
    return state;
}

const engine::ResetHook RESET{[] { State() = LogState{}; }};

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis);
}

// False when the file's last line was cut short (a power loss in the middle of
// a write): the next record then begins on a line of its own.
bool EndsWithNewline(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0)
        return true;
    in.seekg(-1, std::ios::end);
    return in.get() == '\n';
}

// Appends every pending line; true when the file took them all.
bool Flush(LogState& state) {
    const std::string path = TarvoAnalytics::Path();
    if (path.empty() || !engine::DataFolder::IsWritable())
        return false;
    const bool fresh = EndsWithNewline(path);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out)
        return false;
    if (!fresh)
        out << '\n';
    while (!state.pending.empty()) {
        out << state.pending.front() << '\n';
        out.flush();
        if (!out)
            return false;
        state.pending.pop_front();
    }
    return true;
}
} // namespace

std::string TarvoAnalytics::Path() {
    return engine::DataFolder::File(Tarvo::ANALYTICS_FILE);
}

std::size_t TarvoAnalytics::Pending() {
    return State().pending.size();
}

void TarvoAnalytics::Append(nlohmann::ordered_json record) {
    record["time"] = UtcNow();
    LogState& state = State();
    // Names come from code, but a bad byte must not throw out of a report.
    state.pending.push_back(record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (state.pending.size() > MAX_PENDING)
        state.pending.pop_front();
    if (Flush(state)) {
        state.reportedFailure = false;
        return;
    }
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
