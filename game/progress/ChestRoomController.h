#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"

#include <string_view>

namespace game {

// The keys that open the chests of the chest room: 0 to 3, written to the
// player storage on every change and read back at start-up, so keys earned in
// play survive a restart. Key rows and the chest room follow the count through
// CountKeysChanged. A static holder.
class ChestRoomController {
public:
    // Storage key of the count.
    static constexpr std::string_view KeyCount = "KeyCount";
    static constexpr int MaxKeys = 3;

    // Raised with the count after every write, also when it did not change.
    static inline engine::Event<int> CountKeysChanged;

    // Start-up: the stored count (0 when absent), bounded to 0..3, through the setter.
    static void Load();

    static int CountKeys() { return _countKeys; }
    // Stores the count bounded to 0..3, writes and flushes it, then raises CountKeysChanged.
    static void SetCountKeys(int count);
    // At least one key is held.
    static bool IsCanClaimReward() { return _countKeys > 0; }
    static void AddKey() { SetCountKeys(_countKeys + 1); }
    static void RemoveKey() { SetCountKeys(_countKeys - 1); }
    static void SetKeysCount(int count) { SetCountKeys(count); }

private:
    static inline int _countKeys = 0;
    static inline engine::ResetHook _reset{[] {
        _countKeys = 0;
        CountKeysChanged.Clear();
    }};
};

} // namespace game
