#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The kit's analytics log: each report is appended as one JSON line to
// "analytics.jsonl" in the player's data folder, with its UTC time (ISO 8601).
// When the folder cannot be written, the kit logs one clear error, keeps the
// unwritten lines in memory (a bounded backlog, oldest dropped first) and
// writes them with the next report that succeeds. Static; main thread only.
class TarvoAnalytics {
public:
    // Stamps the record with the time and appends it (or keeps it for later).
    static void Append(nlohmann::ordered_json record);
    // Full path of the analytics file in the current data folder.
    static std::string Path();
    // Reports not yet written to the file.
    static std::size_t Pending();
};

} // namespace game
