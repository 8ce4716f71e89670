#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// How one attempt at a level ended.
enum class AttemptResult { Won, Died, GaveUp };

// One attempt at a level, as the bot lived it.
struct AttemptRecord {
    int level = 1;
    int attempt = 1;
    AttemptResult result = AttemptResult::Won;
    // Game seconds from the start tap to the finish line or the death.
    double seconds = 0;
    int crushed = 0;
    int crushables = 0;
    // Crystals picked up on the road during the attempt.
    int crystals = 0;
    // What became of a revive offer on the way: none, taken (play went on) or declined.
    bool revived = false;
    bool reviveDeclined = false;
};

// The state of the player's progress as the bot leaves the game.
struct ProgressSnapshot {
    int level = 1;
    int crystals = 0;
    // Crystal balance when the bot took over: the difference is what the run earned.
    int crystalsAtStart = 0;
    int boxProgress = 0;
    std::vector<std::string> unlocked; // names of the unlocked kinds, in catalogue order
};

// How long the run lasted in game time and on the wall clock; their ratio is
// how many times faster than real time the game ran.
struct RunTimes {
    double gameSeconds = 0;
    double wallSeconds = 0;

    double RealTimeFactor() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
};

// What the bot tells about its run: one line per attempt on standard output
// ("level 3 attempt 1: won in 14.2 s, crushed 9/11, crystals 4", with
// ", revived" or ", revive declined" after a revive offer) and a summary, and the
// same as JSON lines in the report file when one was asked for. A report
// file that cannot be written is said once on standard error; the run goes on.
class BotReport {
public:
    // Starts the report; an empty path writes no file.
    explicit BotReport(const std::string& path);

    void Attempt(const AttemptRecord& record);
    void BoxClaimed(int level);
    // A key was picked up on the road of the level.
    void KeyEarned(int level, int keysHeld);
    // The bot left the chest room having opened `chests` chests that held `crystals` crystals.
    void ChestRoomVisit(int level, int chests, int crystals, int rewards);
    // The wheel look `look` (called `name`) was bought in the garage for `price` crystals.
    void WheelBought(int level, int look, std::string_view name, int price);
    // A bonus level paid out `crystals`, five-fold when `x5`.
    void BonusClaimed(int level, int crystals, bool x5);
    // The closing summary, with the progress the game shows at the end and the run's times.
    void Summary(int levelsAsked, const ProgressSnapshot& progress, const RunTimes& times);

    int levelsWon() const { return _won; }
    int attempts() const { return _attempts; }
    int deaths() const { return _deaths; }
    int boxesClaimed() const { return _boxes; }
    int keysEarned() const { return _keys; }
    int chestsOpened() const { return _chests; }
    int crystalsWon() const { return _crystalsWon; }
    int chestRewards() const { return _chestRewards; }
    int revivesUsed() const { return _revives; }
    int revivesDeclined() const { return _declined; }
    int bonusLevels() const { return _bonusLevels; }
    int looksBought() const { return _looks; }
    int crystalsSpent() const { return _spent; }

    // The line printed for an attempt.
    static std::string Line(const AttemptRecord& record);

private:
    void Write(const std::string& jsonLine);

    std::ofstream _file;
    bool _writing = false;
    int _won = 0;
    int _attempts = 0;
    int _deaths = 0;
    int _boxes = 0;
    int _keys = 0;
    int _chests = 0;
    int _crystalsWon = 0;
    int _chestRewards = 0;
    int _revives = 0;
    int _declined = 0;
    int _crystals = 0;
    int _bonusLevels = 0;
    int _looks = 0;
    int _spent = 0;
    double _playSeconds = 0;
};

} // namespace game
