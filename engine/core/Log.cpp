/*
 * Sends each line through Write, which echoes it to stderr and appends it to a buffer, each under
 * its own switch. Contains, Count and ErrorCount scan that buffer, so they see neither lines
 * logged while capture was off nor lines dropped at the limit.
 */
#include "engine/core/Log.h"

#include "engine/core/Reset.h"

#include <cstdio>

namespace engine {
namespace {
// Enough for any test; a long headless run must not grow without bound.
constexpr std::size_t CAPTURE_LIMIT = 20000;

struct LogState {
    std::vector<LogLine> captured;
    bool echoInfo = true;
    bool echoErrors = true;
    bool capture = true;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if ((level == LogLevel::Info && s.echoInfo) || (level == LogLevel::Error && s.echoErrors))
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "[error] " : "",
                     static_cast<int>(text.size()), text.data());
    if (!s.capture)
        return;
    // At 20000 lines the oldest 10000 go, leaving 10001 after the append; cutting half at once
    // spares shifting the whole buffer for every later line.
    if (s.captured.size() >= CAPTURE_LIMIT)
        s.captured.erase(s.captured.begin(), s.captured.begin() + CAPTURE_LIMIT / 2);
    s.captured.push_back({level, std::string(text)});
}

const ResetHook RESET{[] { State().captured.clear(); }};
} // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Log::SetEchoInfo(bool echo) {
    State().echoInfo = echo;
}
void Log::SetEchoErrors(bool echo) {
    State().echoErrors = echo;
}
void Log::SetCapture(bool capture) {
    State().capture = capture;
}
// The live buffer, not a snapshot: later logging changes it, so copy what must last.
const std::vector<LogLine>& Log::Captured() {
    return State().captured;
}
void Log::ClearCaptured() {
    State().captured.clear();
}

bool Log::Contains(LogLevel level, std::string_view text) {
    return Count(level, text) > 0;
}

int Log::Count(LogLevel level, std::string_view text) {
    int n = 0;
    for (const LogLine& line : State().captured)
        n += (line.level == level && line.text == text) ? 1 : 0;
    return n;
}

int Log::ErrorCount() {
    int n = 0;
    for (const LogLine& line : State().captured)
        n += line.level == LogLevel::Error ? 1 : 0;
    return n;
}

} // namespace engine
