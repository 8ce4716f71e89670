#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "game/progress/WheelLooks.h"

#include <array>
#include <string_view>

namespace game {

// What the garage offers for one look, given what the player owns and holds.
enum class WheelOffer {
    Selected,     // the look the wheel wears now: a tap does nothing
    Owned,        // bought before: a tap selects it
    Affordable,   // for sale, and the crystals are there: a tap asks to confirm
    Unaffordable, // for sale, but the balance is short of its price
};

// The looks the player owns and the one the wheel wears: a static holder
// loaded at start-up after the player data, beside the crystal balance that
// pays for the looks. Every look has its own ownership key (the catalogue
// names it) and the selection one more; a purchase writes the new balance,
// the ownership and the selection in one commit, so a save never holds the
// crystals spent without the look, nor the look with the crystals kept.
// Main thread only.
class WheelGarage {
public:
    // The id of the look the wheel wears.
    static constexpr std::string_view SELECTED_KEY = "WheelSelected";

    // Raised with the look's id once a purchase is stored.
    static inline engine::Event<int> LookBought;
    // Raised with the look's id once a new selection is stored (a purchase
    // selects the look it bought).
    static inline engine::Event<int> SelectedChanged;

    // Reads ownership and the selection (a value out of range, or a selected
    // look not owned, is reported and repaired to the default) and writes
    // them back. Called once by the start-up sequence, inside its commit.
    static void Init();

    static bool IsOwned(int look);
    // The id of the look the wheel wears.
    static int Selected() { return _selected; }
    // What a tap on the look would do now; an id outside the catalogue is
    // offered as the default look.
    static WheelOffer Offer(int look);

    // Spends the look's price, owns and selects it, all in one commit, then
    // announces it. Only an Affordable look can be bought: anything else is
    // a caller's fault, logged, and changes nothing (false).
    static bool Buy(int look);
    // Selects an owned look and stores the choice. A look not owned, or
    // outside the catalogue, is logged and changes nothing (false).
    static bool Select(int look);

private:
    static void Store();

    static inline std::array<bool, WheelLooks::COUNT> _owned{true};
    static inline int _selected = WheelLooks::DEFAULT_LOOK;
    // A fresh launch owns the default look only, and wears it.
    static inline engine::ResetHook _reset{[] {
        _owned = {true};
        _selected = WheelLooks::DEFAULT_LOOK;
        LookBought.Clear();
        SelectedChanged.Clear();
    }};
};

} // namespace game
