#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace game {

class GaragePage;
class PageControls;

// What the bot does in the garage, as a player saving up would: once the
// balance pays for the first look of the catalogue it does not own, it opens
// the garage from the title face, taps that look, taps the confirm control
// that comes up on its cell and, once the crystals have flown, leaves through
// the close control. The bought look is worn from then on.
class BotGarage {
public:
    // The look the bot buys next: the first of the catalogue not owned whose
    // price the balance pays; nothing while there is none.
    static std::optional<int> LookToBuy();
    // The garage page, while it is the opened page.
    static GaragePage* OpenedGarage();

    // A visit to buy `look` begins (the garage control was tapped).
    void Enter(int look);
    // Where to tap next, or nothing while there is nothing to tap yet.
    std::optional<engine::Vec2> NextTap(GaragePage& garage, PageControls& controls);
    // The tap at the last point from NextTap was made.
    void Tapped();
    // The last tap left the garage.
    bool Left() const { return _stage == Stage::Left; }
    int Look() const { return _look; }

private:
    enum class Stage { Cell, Confirm, Close, Left };
    int _look = 0;
    Stage _stage = Stage::Cell;
};

} // namespace game
