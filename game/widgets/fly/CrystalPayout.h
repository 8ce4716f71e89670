#pragma once

#include <functional>

namespace engine {
class Transform;
}

namespace game {

class FlyController;

// How a payout of crystals is flown: how many crystal pictures fly and what
// each arrival adds. The last arrival adds whatever is left, so the credited
// total is always exactly the amount paid.
struct CrystalPayoutPlan {
    int count = 0;   // crystals paid
    int flights = 0; // pictures that fly: ceil(5·log10(count)) in single precision
    int per = 0;     // added at each arrival: count / flights (0 without flights)
};

// Works out the flight of a payout; an amount below 1 flies nothing and pays nothing.
CrystalPayoutPlan PlanCrystalPayout(int count);

// The crystal payout flight used by the revive page, the bonus-level finish and
// the chest room: crystals pop up at `start` and fly into the crystal counter
// at `finish`. A payout is stored whole before anything flies (with the commit
// of the moment open around it, if any), so a quit or a kill mid-flight never
// loses it and never pays it twice; the flight only shows it arriving: the
// amount is held back from the counters and each arrival releases its share.
//
// Each payout keeps its own ledger, so payouts that overlap (a second chest
// opened while the first one's crystals fly) each show their full amount
// exactly once. When the last crystal of a payout arrives, the
// collected-crystal count of the level is cleared and `onComplete` runs.
class CrystalPayout {
public:
    // Pays `count` crystals at once, then shows them flying in; with nothing
    // to fly, or no controller or end points to fly with, it settles at once.
    static void FlyGems(FlyController* controller, int count, engine::Transform* start,
                        engine::Transform* finish, std::function<void()> onComplete);
    // Shows `count` crystals that are already stored and held back from the
    // counters (PlayerData::AddCrystalsHeldBack) flying in; pays nothing.
    static void ShowPaid(FlyController* controller, int count, engine::Transform* start,
                         engine::Transform* finish, std::function<void()> onComplete);
};

} // namespace game
