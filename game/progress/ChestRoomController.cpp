#include "game/progress/ChestRoomController.h"

#include "engine/storage/PlayerStorage.h"

#include <algorithm>

namespace game {

void ChestRoomController::Load() {
    SetCountKeys(engine::PlayerStorage::GetInt(KeyCount, 0));
}

void ChestRoomController::SetCountKeys(int count) {
    _countKeys = std::clamp(count, 0, MaxKeys);
    engine::PlayerStorage::SetInt(KeyCount, _countKeys);
    engine::PlayerStorage::Save();
    CountKeysChanged.Raise(_countKeys);
}

} // namespace game
