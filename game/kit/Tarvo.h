#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace game {

// Our offline publisher service kit. The game only calls the operations listed
// here. Analytics reports are appended as one JSON line each to
// "analytics.jsonl" in the player's data folder: {"event", "level", "score" or
// "parameter", "time" (UTC, ISO 8601)}. When the folder cannot be written the
// kit logs one clear error, keeps the unwritten lines in memory (a bounded
// backlog) and writes them with the next report that succeeds.
class Tarvo {
public:
    static constexpr std::string_view ANALYTICS_FILE = "analytics.jsonl";
    static constexpr std::string_view LEVEL_STARTED = "level_started";
    static constexpr std::string_view LEVEL_COMPLETED = "level_completed";
    static constexpr std::string_view LEVEL_FAILED = "level_failed";

    // Records that play of a level began.
    static void trackLevelStarted(int level);
    // Records a won level with its score.
    static void trackLevelCompleted(int level, int score);
    // Records a lost level with its score.
    static void trackLevelFailed(int level, int score);
    // Records a named event with one integer parameter.
    static void trackEvent(std::string_view eventName, int parameter);

    // Full path of the analytics file in the current data folder.
    static std::string AnalyticsPath();
    // Reports not yet written to the file (the folder could not be written).
    static std::size_t PendingReports();

private:
    static void Append(nlohmann::ordered_json record);
};

} // namespace game
