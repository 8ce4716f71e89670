#pragma once

#include "engine/core/EnumTable.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Which rewarded placement an ad button stands for.
enum class ADSReadyCheker : std::int32_t {
    Skip = 0,
    PickupBonusCrystals = 1,
    GetNewBoots = 2,
    ChestRoom = 3,
    Revive = 4,
};

// The placement name the service kit knows the button's video by; nothing for
// a value outside the enumeration.
std::optional<std::string_view> PlacementName(ADSReadyCheker kind);

} // namespace game

template <> struct engine::EnumTable<game::ADSReadyCheker> {
    static constexpr engine::EnumEntry<game::ADSReadyCheker> entries[] = {
        {game::ADSReadyCheker::Skip, "Skip"},
        {game::ADSReadyCheker::PickupBonusCrystals, "PickupBonusCrystals"},
        {game::ADSReadyCheker::GetNewBoots, "GetNewBoots"},
        {game::ADSReadyCheker::ChestRoom, "ChestRoom"},
        {game::ADSReadyCheker::Revive, "Revive"},
    };
};
