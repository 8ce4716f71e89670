#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "game/progress/StoredValue.h"

#include <string_view>

namespace game {

// The keys that open the chests of the chest room: 0 to 3, written to the
// player storage on every change and read back at start-up, so keys earned in
// play survive a restart. A key picked up on the road is held at once (the key
// rows light) but reaches the save with the won level's one commit: a quit or
// a kill before the win puts it back on the road of the replayed level, so it
// is never paid twice. Key rows and the chest room follow the count through
// CountKeysChanged. A static holder.
class ChestRoomController {
public:
    // Storage key of the count.
    static constexpr std::string_view KeyCount = "KeyCount";
    static constexpr int MaxKeys = 3;
    static constexpr ValueRange KEYS_RANGE{0, MaxKeys};

    // Raised with the count after every write, also when it did not change.
    static inline engine::Event<int> CountKeysChanged;

    // Start-up: the stored count (0 when absent), bounded to 0..3, through the setter.
    static void Load();

    // The keys held: those stored and those picked up on the road of this level.
    static int CountKeys() { return _countKeys + _pickedKeys; }
    // Stores the count bounded to 0..3 (keys picked up on the road count within
    // it), writes and flushes it, then raises CountKeysChanged.
    static void SetCountKeys(int count);
    // A key picked up on the road: held, not yet stored; nothing beyond three.
    static void PickUpKey();
    // Stores the keys picked up on the road; part of the won level's commit.
    static void BankPickedKeys();
    // At least one key is held.
    static bool IsCanClaimReward() { return _countKeys > 0; }
    static void AddKey() { SetCountKeys(CountKeys() + 1); }
    static void RemoveKey() { SetCountKeys(CountKeys() - 1); }
    static void SetKeysCount(int count) { SetCountKeys(count); }

private:
    static inline int _countKeys = 0;
    static inline int _pickedKeys = 0;
    static inline engine::ResetHook _reset{[] {
        _countKeys = 0;
        _pickedKeys = 0;
        CountKeysChanged.Clear();
    }};
};

} // namespace game
