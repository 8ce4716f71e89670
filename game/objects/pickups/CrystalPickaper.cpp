#include "game/objects/pickups/CrystalPickaper.h"

#include "game/progress/PlayerData.h"

#include <cstdint>
#include <limits>

namespace game {

void CrystalPickaper::PickupGems() {
    // Summed wide and capped, so a huge count can never wrap the balance negative.
    const std::int64_t sum = static_cast<std::int64_t>(PlayerData::CountСrystals()) + _countGemsPickaped;
    const std::int64_t capped = std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max());
    PlayerData::SetCountСrystals(static_cast<int>(capped));
    _countGemsPickaped = 0;
}

} // namespace game
