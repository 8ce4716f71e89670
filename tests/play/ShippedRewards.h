#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace play_tests {

// The reward catalogue and box list of the shipped configuration, which a
// play-through's save is checked against.
struct ShippedRewards {
    std::vector<std::string> kinds;
    std::set<std::string> unlockedAtStart;
    std::vector<std::pair<std::string, int>> boxes; // reward, CountLevelsToOpen
    // The rewards the chest room's main chest can unlock.
    std::vector<std::string> chestPrizes;
    // Every this many levels a bonus level is played (from the level template; 0: none).
    int bonusLevelStep = 0;
};

ShippedRewards ReadShippedRewards();

} // namespace play_tests
