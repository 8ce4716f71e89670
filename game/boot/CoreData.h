#pragma once

#include <string>
#include <vector>

namespace game {

// The data without which no level can be built: the game scene with its
// level generator (default recipes), the chunk registry (with a template for
// the start, the finish, every reward kind and every obstacle kind the
// generator can lay), the reward catalogue (at least one reward, at least
// one unlocked from the start), the pool's template list (with the wheel,
// every registered chunk and every bonus chunk) and the finish line of every
// finish chunk. Everything
// else keeps its silent fallback to empty data; these would leave the player
// on a start page with nothing to tap, or on levels that cannot be finished,
// so the binary names what is wrong and stops at start instead. Reads through
// the resource store, whose cache the game then reuses.
class CoreData {
public:
    // One line per problem, naming the file; empty when a level can be built.
    static std::vector<std::string> Problems();
};

} // namespace game
