/*
 * Routes failed contract checks to one replaceable, process-wide handler, which logs and aborts by
 * default.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {
void LogAndAbort(std::string_view condition, std::string_view message, std::string_view file, int line) {
    // Straight to stderr: the log may be captured, and the program ends here.
    const std::string text = std::string(file) + ":" + std::to_string(line) +
                             ": contract broken: " + std::string(message) + " (" + std::string(condition) +
                             ")\n";
    std::fputs(text.c_str(), stderr);
    std::abort();
}

AssertHandler g_handler = LogAndAbort;
} // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    const AssertHandler previous = g_handler;
    // Null selects the default, so g_handler can be called without a check.
    g_handler = handler ? handler : LogAndAbort;
    // The default is reported as null; passing the result back in restores the earlier handler
    // either way.
    return previous == LogAndAbort ? nullptr : previous;
}

void AssertFailed(std::string_view condition, std::string_view message, std::string_view file, int line) {
    // If the handler returns, so does this call, and the caller runs on.
    g_handler(condition, message, file, line);
}

} // namespace engine
