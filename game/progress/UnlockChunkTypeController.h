#pragma once

#include "game/common/ChunkType.h"

#include <optional>
#include <vector>

namespace game {

// The object kinds the player has unlocked, from which the level generator
// fills the ordinary slots of a recipe. Order matters: the last entry is the
// most recently unlocked kind. Process-wide; filled from the reward catalogue
// at start-up and grown by every unlock during the run.
class UnlockChunkTypeController {
public:
    // The unlocked kinds, oldest first.
    static const std::vector<ChunkType>& UnlockedTypes();

    // Appends every unlocked reward's kind, in catalogue order.
    static void Init();
    // Appends a kind; a kind already listed is logged ("Exist key {0}") and ignored.
    static void Add(ChunkType key);
    // The most recently unlocked kind; nothing (logged) when none is unlocked.
    static std::optional<ChunkType> GetLast();
    // The most recently unlocked kind with a chance of `randomValue` percent,
    // otherwise any unlocked kind; nothing (logged) when none is unlocked.
    static std::optional<ChunkType> GetRandomType(int randomValue);
};

} // namespace game
