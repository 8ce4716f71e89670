/*
 * Turns the events of a bot's run into running totals, lines on standard output and JSON objects
 * in an optional file. Each event method updates its counters, prints, then hands one object to
 * Write, which does nothing unless the constructor opened the file. Summary reads the counters
 * gathered so far together with the progress and times passed in, so it belongs after the last
 * event. It resets nothing.
 */
#include "game/bot/BotReport.h"

#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {
const char* ResultName(AttemptResult result) {
    switch (result) {
    case AttemptResult::Won:
        return "won";
    case AttemptResult::Died:
        return "died";
    case AttemptResult::GaveUp:
        return "gave up";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// Tenths of a second, as printed, so the file and the lines agree.
double Tenths(double seconds) {
    // Adding 0.5 before the cast cuts the fraction rounds halves up, for times that are not
    // negative: 14.25 gives 142.5, then 143, then 14.3. Formatting 14.25 directly to one decimal
    // would give 14.2.
    return static_cast<double>(static_cast<long long>(seconds * 10.0 + 0.5)) / 10.0;
}
} // namespace

BotReport::BotReport(const std::string& path) {
    if (path.empty())
        return;
    // Truncating replaces whatever an earlier run left at this path.
    _file.open(path, std::ios::out | std::ios::trunc);
    _writing = _file.is_open();
    if (!_writing)
        std::fprintf(stderr, "autoplay: cannot write the report %s; the lines go to the screen only\n",
                     path.c_str());
}

std::string BotReport::Line(const AttemptRecord& record) {
    std::string line =
        fmt::format("level {} attempt {}: {} in {:.1f} s, crushed {}/{}, crystals {}", record.level,
                    record.attempt, ResultName(record.result), Tenths(record.seconds), record.crushed,
                    record.crushables, record.crystals);
    // The two flags are tested separately, so a record with both set gets both endings.
    if (record.revived)
        line += ", revived";
    if (record.reviveDeclined)
        line += ", revive declined";
    return line;
}

void BotReport::Attempt(const AttemptRecord& record) {
    ++_attempts;
    // The total adds the unrounded time, so rounding errors of single attempts don't pile up.
    _playSeconds += record.seconds;
    // GaveUp raises neither counter, so attempts can exceed wins plus deaths: 3 won, 1 died and 1
    // given up make 5 attempts.
    if (record.result == AttemptResult::Won)
        ++_won;
    else if (record.result == AttemptResult::Died)
        ++_deaths;
    _revives += record.revived ? 1 : 0;
    _declined += record.reviveDeclined ? 1 : 0;
    _crystals += record.crystals;
    std::printf("%s\n", Line(record).c_str());
    // Without the flush, output sent to a pipe or file could sit in the buffer long after the
    // event.
    std::fflush(stdout);
    // The ordered variant keeps keys in the order they are added; the plain json type would sort
    // them by name.
    nlohmann::ordered_json j;
    j["type"] = "attempt";
    j["level"] = record.level;
    j["attempt"] = record.attempt;
    j["result"] = ResultName(record.result);
    j["seconds"] = Tenths(record.seconds);
    j["crushed"] = record.crushed;
    j["crushables"] = record.crushables;
    j["crystals"] = record.crystals;
    j["revived"] = record.revived;
    j["reviveDeclined"] = record.reviveDeclined;
    Write(j.dump());
}

void BotReport::BoxClaimed(int level) {
    ++_boxes;
    std::printf("level %d: box claimed\n", level);
    std::fflush(stdout);
    nlohmann::ordered_json j;
    j["type"] = "box";
    j["level"] = level;
    Write(j.dump());
}

void BotReport::KeyEarned(int level, int keysHeld) {
    ++_keys;
    std::printf("level %d: key picked up (%d held)\n", level, keysHeld);
    std::fflush(stdout);
    nlohmann::ordered_json j;
    j["type"] = "key";
    j["level"] = level;
    j["keysHeld"] = keysHeld;
    Write(j.dump());
}

void BotReport::ChestRoomVisit(int level, int chests, int crystals, int rewards) {
    _chests += chests;
    _chestRewards += rewards;
    // Kept apart from the crystals picked up on the road, which Attempt sums.
    _crystalsWon += crystals;
    std::printf("level %d: chest room, %d chests opened, %d crystals won%s\n", level, chests, crystals,
                rewards > 0 ? ", the main prize unlocked" : "");
    std::fflush(stdout);
    nlohmann::ordered_json j;
    j["type"] = "chestRoom";
    j["level"] = level;
    j["chestsOpened"] = chests;
    j["crystalsWon"] = crystals;
    j["rewardsWon"] = rewards;
    Write(j.dump());
}

void BotReport::WheelBought(int level, int look, std::string_view name, int price) {
    ++_looks;
    _spent += price;
    // A string_view need not end in a null character, so its length is passed as the precision,
    // which printf takes as an int.
    std::printf("level %d: wheel look %.*s bought for %d crystals\n", level, static_cast<int>(name.size()),
                name.data(), price);
    std::fflush(stdout);
    nlohmann::ordered_json j;
    j["type"] = "wheelLook";
    j["level"] = level;
    j["look"] = look;
    // The name must be valid UTF-8, because dump() throws on anything else.
    j["name"] = name;
    j["price"] = price;
    Write(j.dump());
}

void BotReport::BonusClaimed(int level, int crystals, bool x5) {
    // Only the number of bonus levels is totalled; the amount paid goes into this event's line and
    // object alone.
    ++_bonusLevels;
    std::printf("level %d: bonus level, %d crystals claimed%s\n", level, crystals, x5 ? " five-fold" : "");
    std::fflush(stdout);
    nlohmann::ordered_json j;
    j["type"] = "bonus";
    j["level"] = level;
    j["crystals"] = crystals;
    j["x5"] = x5;
    Write(j.dump());
}

// Earned crystals are the balance's change plus what was spent: starting at 100, ending at 40 and
// spending 150 gives 90. Without the spent part, a purchase would look like a loss.
void BotReport::Summary(int levelsAsked, const ProgressSnapshot& progress, const RunTimes& times) {
    std::string unlocked;
    for (const std::string& name : progress.unlocked)
        unlocked += (unlocked.empty() ? "" : ", ") + name;
    std::printf("autoplay: %d of %d levels won in %d attempts (%d deaths), %d boxes claimed, %.1f s of play; "
                "%.1f s of game time in %.2f s of wall time (%.0fx real time)\n"
                "autoplay: %d keys earned, %d chests opened, %d crystals won in the chest room\n"
                "autoplay: %d crystals picked up, %d earned, %d bonus levels, %d revives used, %d declined\n"
                "autoplay: %d wheel looks bought for %d crystals\n"
                "autoplay: now on level %d with %d crystals, box progress %d, unlocked: %s\n",
                _won, levelsAsked, _attempts, _deaths, _boxes, _playSeconds, times.gameSeconds,
                times.wallSeconds, times.RealTimeFactor(), _keys, _chests, _crystalsWon, _crystals,
                progress.crystals - progress.crystalsAtStart + _spent, _bonusLevels, _revives, _declined,
                _looks, _spent, progress.level, progress.crystals, progress.boxProgress, unlocked.c_str());
    std::fflush(stdout);
    nlohmann::ordered_json j;
    j["type"] = "summary";
    j["levelsAsked"] = levelsAsked;
    j["levelsWon"] = _won;
    j["attempts"] = _attempts;
    j["deaths"] = _deaths;
    j["boxesClaimed"] = _boxes;
    j["playSeconds"] = Tenths(_playSeconds);
    j["gameSeconds"] = Tenths(times.gameSeconds);
    // Left unrounded, because a fast run can take so little wall time that tenths would lose it:
    // 0.04 s would become 0.
    j["wallSeconds"] = times.wallSeconds;
    j["realTimeFactor"] = times.RealTimeFactor();
    j["keysEarned"] = _keys;
    j["chestsOpened"] = _chests;
    j["crystalsWon"] = _crystalsWon;
    // Appears in the JSON only; the printed summary leaves it out.
    j["chestRewards"] = _chestRewards;
    j["crystalsPickedUp"] = _crystals;
    // What the run earned: what the balance gained and what the garage took.
    j["crystalsEarned"] = progress.crystals - progress.crystalsAtStart + _spent;
    j["bonusLevels"] = _bonusLevels;
    j["revivesUsed"] = _revives;
    j["revivesDeclined"] = _declined;
    j["looksBought"] = _looks;
    j["crystalsSpent"] = _spent;
    j["level"] = progress.level;
    j["crystals"] = progress.crystals;
    j["boxProgress"] = progress.boxProgress;
    // Stored as an array of names, unlike the comma-joined text printed above.
    j["unlocked"] = progress.unlocked;
    Write(j.dump());
}

void BotReport::Write(const std::string& jsonLine) {
    if (!_writing)
        return;
    // Called without an indent, dump() yields no line breaks, so each object fills exactly one
    // line. Flushing each time hands finished lines to the system even if the run later ends
    // abruptly.
    _file << jsonLine << '\n';
    _file.flush();
}

} // namespace game
