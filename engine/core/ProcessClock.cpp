#include "engine/core/ProcessClock.h"

#include <chrono>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#elif defined(__linux__)
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>
#endif

namespace engine {
namespace {
#if !defined(__EMSCRIPTEN__)
// Where no start time of the process can be read: the first use of this
// clock, which static initialisation makes early.
const std::chrono::steady_clock::time_point FIRST_USE = std::chrono::steady_clock::now();

double SinceFirstUse() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - FIRST_USE).count();
}
#endif

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The process's start in clock ticks since boot (field 22 of /proc/self/stat),
// or a negative number when it cannot be read.
double StartTicks() {
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat)
        return -1;
    char line[1024];
    const std::size_t read = std::fread(line, 1, sizeof line - 1, stat);
    std::fclose(stat);
    line[read] = '\0';
    // The command name (field 2) is in parentheses and may hold spaces:
    // the fields are counted from the last parenthesis on.
    const char* p = std::strrchr(line, ')');
    if (!p)
        return -1;
    unsigned long long ticks = 0;
    // Field 3 (the state) comes right after; field 22 is 19 fields further.
    if (std::sscanf(p + 1,
                    " %*c %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %llu",
                    &ticks) != 1)
        return -1;
    return static_cast<double>(ticks);
}
#endif
} // namespace

double ProcessClock::MillisecondsSinceStart() {
#if defined(__EMSCRIPTEN__)
    return emscripten_get_now();
#elif defined(__linux__)
    static const double start = StartTicks();
    timespec now{};
    if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
               start * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return SinceFirstUse();
#else
    return SinceFirstUse();
#endif
}

} // namespace engine
