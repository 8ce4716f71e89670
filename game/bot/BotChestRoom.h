#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace game {

class ChestRoomPage;
class PageControls;

// What the bot does in the chest room, as a player would: while it holds
// keys it taps closed chests in a row, once per visit it takes the offer of
// three keys for a video, and then it leaves through the no-thanks or the
// next control. It counts the chests it opened and the crystals they held.
class BotChestRoom {
public:
    // The chest room page, while it is the opened page.
    static ChestRoomPage* OpenedRoom();

    // Forgets the last visit: the room was just entered.
    void Enter();
    // Where to tap next in the room, or nothing while there is nothing to tap yet.
    std::optional<engine::Vec2> NextTap(ChestRoomPage& room, PageControls& controls);
    // The tap at the last point from NextTap was made: counts what it opened.
    void Tapped();
    // The last tap left the room.
    bool Left() const { return _left; }

    int chestsOpened() const { return _chestsOpened; }
    int crystalsWon() const { return _crystalsWon; }
    int visitChests() const { return _visitChests; }
    int visitCrystals() const { return _visitCrystals; }
    // Main chests opened that held a reward of the catalogue.
    int visitRewards() const { return _visitRewards; }

private:
    bool _offerTaken = false;
    bool _left = false;
    bool _leaving = false;
    int _pendingCrystals = -1;
    bool _pendingReward = false;
    int _chestsOpened = 0;
    int _crystalsWon = 0;
    int _visitChests = 0;
    int _visitCrystals = 0;
    int _visitRewards = 0;
};

} // namespace game
