/*
 * Checks stored integers as they are read and logs the ones it has to replace. Neither method
 * writes to the storage, so the repair lasts only once the caller saves the result.
 */
#include "game/progress/StoredValue.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerStorage.h"

namespace game {

int StoredValue::Read(std::string_view key, int absent, ValueRange range) {
    engine::PlayerStorage::Expect(key);
    const int stored = engine::PlayerStorage::GetInt(key, absent);
    const int valid = range.Clamp(stored);
    if (valid != stored)
        engine::Log::ErrorF("Player storage: \"{}\" is {}, outside {} to {}; it is repaired to {}", key,
                            stored, range.lo, range.hi, valid);
    return valid;
}

// Stricter than Read with a range of 0 to 1: a stored 2 would be clamped to 1 there and count as
// unlocked, while here it gives false.
bool StoredValue::ReadUnlockFlag(std::string_view key) {
    engine::PlayerStorage::Expect(key);
    const int stored = engine::PlayerStorage::GetInt(key, 0);
    if (stored != 0 && stored != 1)
        engine::Log::ErrorF(
            "Player storage: \"{}\" is {}, not 0 (locked) or 1 (unlocked); it is repaired to 0", key, stored);
    return stored == 1;
}

} // namespace game
