#pragma once

#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// One line of the engine's debug log.
struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's debug log: information and error lines to stderr, and to a
// capture sink that tests read. Messages are written exactly as given.
class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    template <typename... A> static void InfoF(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A> static void ErrorF(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    // Echo to stderr (on by default; tests may silence the information level).
    static void SetEchoInfo(bool echo);
    static void SetEchoErrors(bool echo);

    // Lines captured since the last ClearCaptured (always captured, capped).
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    // True when a captured line of the level equals the text exactly.
    static bool Contains(LogLevel level, std::string_view text);
    // Number of captured lines of the level that equal the text.
    static int Count(LogLevel level, std::string_view text);
    // Number of captured error lines.
    static int ErrorCount();
};

} // namespace engine
