#include "game/progress/WheelGarage.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerStorage.h"
#include "game/progress/PlayerData.h"
#include "game/progress/StoredValue.h"

namespace game {
namespace {
using engine::PlayerStorage;
} // namespace

void WheelGarage::Init() {
    for (int look = 0; look < WheelLooks::COUNT; ++look) {
        const std::string_view key = WheelLooks::Get(look).OwnedKey;
        // The default look cannot be lost: a 0 stored for it is damage.
        _owned[static_cast<std::size_t>(look)] = look == WheelLooks::DEFAULT_LOOK
                                                     ? StoredValue::Read(key, 1, {1, 1}) == 1
                                                     : StoredValue::ReadUnlockFlag(key);
    }
    // Out of the catalogue or not owned: either way the wheel could not wear it.
    PlayerStorage::Expect(SELECTED_KEY);
    const int stored = PlayerStorage::GetInt(SELECTED_KEY, WheelLooks::DEFAULT_LOOK);
    _selected = IsOwned(stored) ? stored : WheelLooks::DEFAULT_LOOK;
    if (_selected != stored)
        engine::Log::ErrorF(
            "Player storage: \"{}\" is {}, not a wheel look owned (0 to {}); it is repaired to {}",
            SELECTED_KEY, stored, WheelLooks::COUNT - 1, _selected);
    Store();
}

bool WheelGarage::IsOwned(int look) {
    return WheelLooks::IsLook(look) && _owned[static_cast<std::size_t>(look)];
}

WheelOffer WheelGarage::Offer(int look) {
    if (!WheelLooks::IsLook(look))
        look = WheelLooks::DEFAULT_LOOK;
    if (look == _selected)
        return WheelOffer::Selected;
    if (IsOwned(look))
        return WheelOffer::Owned;
    return PlayerData::CountСrystals() >= WheelLooks::Get(look).Price ? WheelOffer::Affordable
                                                                      : WheelOffer::Unaffordable;
}

bool WheelGarage::Buy(int look) {
    if (!WheelLooks::IsLook(look) || Offer(look) != WheelOffer::Affordable) {
        engine::Log::ErrorF("Garage: wheel look {} cannot be bought now", look);
        return false;
    }
    {
        // The balance, the ownership and the selection reach the file together.
        PlayerStorage::Transaction purchase;
        // Said before the commit, as every moment of progress is.
        engine::Log::InfoF("Progress: wheel look {} bought for {} crystals", look,
                           WheelLooks::Get(look).Price);
        _owned[static_cast<std::size_t>(look)] = true;
        _selected = look;
        PlayerData::AddCrystals(-WheelLooks::Get(look).Price);
        Store();
    }
    LookBought.Raise(look);
    SelectedChanged.Raise(look);
    return true;
}

bool WheelGarage::Select(int look) {
    if (!IsOwned(look)) {
        engine::Log::ErrorF("Garage: wheel look {} is not owned and cannot be selected", look);
        return false;
    }
    if (look == _selected)
        return true;
    _selected = look;
    Store();
    SelectedChanged.Raise(look);
    return true;
}

// Every look's key and the selection, then one flush (or the commit open around it).
void WheelGarage::Store() {
    for (int look = 0; look < WheelLooks::COUNT; ++look)
        PlayerStorage::SetInt(WheelLooks::Get(look).OwnedKey, _owned[static_cast<std::size_t>(look)] ? 1 : 0);
    PlayerStorage::SetInt(SELECTED_KEY, _selected);
    PlayerStorage::Save();
}

} // namespace game
