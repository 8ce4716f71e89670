/*
 * Bounds, stores and announces the key count; loading uses the same setter, so it also writes and
 * raises the event.
 */
#include "game/progress/ChestRoomController.h"

#include "engine/storage/PlayerStorage.h"
#include "game/progress/StoredValue.h"

#include <algorithm>

namespace game {

void ChestRoomController::Load() {
    SetCountKeys(StoredValue::Read(KeyCount, 0, 0, MaxKeys));
}

void ChestRoomController::SetCountKeys(int count) {
    _countKeys = std::clamp(count, 0, MaxKeys);
    engine::PlayerStorage::SetInt(KeyCount, _countKeys);
    engine::PlayerStorage::Save();
    // Raised last, so handlers find the new count already stored.
    CountKeysChanged.Raise(_countKeys);
}

} // namespace game
