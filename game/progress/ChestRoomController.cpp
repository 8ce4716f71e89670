/*
 * Splits the held keys into a stored part and a picked-up part, whose sum stays within 0 to 3 and
 * is what listeners receive.
 */
#include "game/progress/ChestRoomController.h"

#include "engine/storage/PlayerStorage.h"
#include "game/progress/StoredValue.h"

#include <algorithm>

namespace game {

void ChestRoomController::Load() {
    SetCountKeys(StoredValue::Read(KeyCount, 0, KEYS_RANGE));
}

void ChestRoomController::SetCountKeys(int count) {
    // Keys from the road stay unstored within the count until the level is won.
    const int held = KEYS_RANGE.Clamp(count);
    // Stored keys give way first: with 1 stored and 2 picked up, setting 2 leaves 0 stored and 2
    // picked up.
    _pickedKeys = std::min(_pickedKeys, held);
    _countKeys = held - _pickedKeys;
    engine::PlayerStorage::SetInt(KeyCount, _countKeys);
    engine::PlayerStorage::Save();
    CountKeysChanged.Raise(CountKeys());
}

void ChestRoomController::PickUpKey() {
    if (CountKeys() < MaxKeys)
        ++_pickedKeys;
    CountKeysChanged.Raise(CountKeys());
}

void ChestRoomController::BankPickedKeys() {
    if (_pickedKeys == 0)
        return;
    // The total is taken before the picked count is cleared, or those keys would be lost.
    const int held = CountKeys();
    _pickedKeys = 0;
    SetCountKeys(held);
}

} // namespace game
