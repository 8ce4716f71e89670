#pragma once

#include <fmt/format.h>
#include <iterator>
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
    // Formatted on the stack: a line logged during play (a crush, a level
    // won) costs no heap allocation unless it is longer than the buffer.
    template <typename... A> static void InfoF(fmt::format_string<A...> f, A&&... a) {
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), f, std::forward<A>(a)...);
        Info(std::string_view(line.data(), line.size()));
    }
    template <typename... A> static void ErrorF(fmt::format_string<A...> f, A&&... a) {
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), f, std::forward<A>(a)...);
        Error(std::string_view(line.data(), line.size()));
    }

    // Echo to stderr (on by default; tests may silence the information level).
    static void SetEchoInfo(bool echo);
    static void SetEchoErrors(bool echo);

    // Keeping a copy of each line for Captured (on by default, for tests and
    // tools). The game turns it off: nothing in it reads the copies, and
    // making one costs an allocation per line in the middle of play.
    static void SetCapture(bool capture);

    // Lines captured since the last ClearCaptured (captured while capture is on, capped).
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
