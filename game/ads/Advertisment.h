#pragma once

namespace game {

// The game's side of the publisher's service kit: every screen asks for ads
// and every report goes out through these static operations. This part holds
// the four analytics reports of a level's life.
class Advertisment {
public:
    // Play of level `number` began (one report per attempt).
    static void LevelStarted(int number);
    // Level `number` was lost; the score is the failed-deaths counter, which is then cleared.
    static void LevelFailed(int number);
    // The player continued past won level `number`; the score is the completed-deaths
    // counter; both counters are then cleared.
    static void LevelComplete(int number);
    // The player declined a revive on level `levelNumber`.
    static void ReviveSkip(int levelNumber);
};

} // namespace game
