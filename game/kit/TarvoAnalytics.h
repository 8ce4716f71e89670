#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// One analytics report: its event name and one or two whole-number fields,
// written in this order, then the time.
struct TarvoReport {
    std::string_view event;
    std::string_view firstKey;
    int first = 0;
    // Empty for a report with one field.
    std::string_view secondKey = {};
    int second = 0;
};

// The kit's analytics log: each report is appended as one JSON line to
// "analytics.jsonl" in the player's data folder, with its UTC time (ISO 8601).
// When the folder cannot be written, the kit logs one clear error, keeps the
// unwritten lines in memory (a bounded backlog, oldest dropped first) and
// writes them with the next report that succeeds. A report is made on the
// stack and written straight to the file, so it costs no heap memory while the
// folder can be written. Static; main thread only.
class TarvoAnalytics {
public:
    // Stamps the report with the time and appends it (or keeps it for later).
    static void Append(const TarvoReport& report);
    // Full path of the analytics file in the current data folder.
    static std::string Path();
    // Reports not yet written to the file.
    static std::size_t Pending();
};

} // namespace game
