#pragma once

#include <string_view>

namespace game {

// The one range a stored value may take: its setter and its loader both clamp
// into it, so a value can never outgrow what the next start would accept.
struct ValueRange {
    int lo;
    int hi;
    int Clamp(int value) const { return value < lo ? lo : value > hi ? hi : value; }
};

// Reads the integers of the player's progress from the player storage with
// the range each may take. A save edited by hand or damaged can hold any
// number (a level of -5, crystals of -1000, an unlock flag of 2); such a value
// is reported once, by key, and replaced by the nearest valid one, which the
// loader's setter then writes back. Each key read is one the game writes in
// play, so the storage makes its room when it is read.
class StoredValue {
public:
    // The stored value of `key` (`absent` when there is none) clamped into `range`.
    static int Read(std::string_view key, int absent, ValueRange range);
    // An unlock flag, where exactly 1 means unlocked: any value but 0 or 1 is
    // reported and read as 0.
    static bool ReadUnlockFlag(std::string_view key);
};

} // namespace game
