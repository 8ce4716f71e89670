/*
 * Maps each kind of ad button to the text name of its rewarded placement.
 */
#include "game/widgets/buttons/ADSReadyCheker.h"

namespace game {

std::optional<std::string_view> PlacementName(ADSReadyCheker kind) {
    switch (kind) {
    case ADSReadyCheker::Skip:
        return "ad_rewarded_skip";
    case ADSReadyCheker::PickupBonusCrystals:
        return "ad_rewarded_claim_bonus_crystals";
    case ADSReadyCheker::GetNewBoots:
        return "ad_rewarded_unlock_new_item";
    case ADSReadyCheker::ChestRoom:
        return "ad_rewarded_chestRoom";
    case ADSReadyCheker::Revive:
        return "ad_rewarded_revive";
    }
    // Reached by a value such as 7, which matches no case; AdsButton logs it and keeps its
    // placement empty.
    return std::nullopt;
}

} // namespace game
