/*
 * Moves the pending count into PlayerData; an immediate second call adds zero.
 */
#include "game/objects/pickups/CrystalPickaper.h"

#include "game/progress/PlayerData.h"

namespace game {

void CrystalPickaper::PickupGems() {
    PlayerData::AddCrystals(_countGemsPickaped);
    _countGemsPickaped = 0;
}

} // namespace game
