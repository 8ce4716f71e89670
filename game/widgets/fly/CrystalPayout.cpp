#include "game/widgets/fly/CrystalPayout.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerStorage.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/PlayerData.h"
#include "game/widgets/fly/FlyController.h"

#include <cmath>
#include <memory>

namespace game {
namespace {

constexpr int PAYOUT_SORTING_ORDER = 1000;

// What one payout still has to show arriving while its crystals fly.
struct Ledger {
    int count = 0;
    int per = 0;
    int flightsLeft = 0;
    int shown = 0;
    bool settled = false;
    std::function<void()> onComplete;
};

void Settle(const std::function<void()>& onComplete) {
    CrystalPickaper::SetCountGemsPickaped(0);
    if (onComplete)
        onComplete();
}

} // namespace

CrystalPayoutPlan PlanCrystalPayout(int count) {
    CrystalPayoutPlan plan;
    if (count < 1)
        return plan;
    plan.count = count;
    // Single precision on purpose: the number of pictures is part of the look
    // players know (10 crystals fly 5 pictures, 100 fly 10).
    const float scaled = 5.0f * std::log10(static_cast<float>(count));
    plan.flights = static_cast<int>(std::ceil(scaled));
    plan.per = plan.flights > 0 ? count / plan.flights : 0;
    return plan;
}

void CrystalPayout::FlyGems(FlyController* controller, int count, engine::Transform* start,
                            engine::Transform* finish, std::function<void()> onComplete) {
    if (count > 0) {
        // A moment of its own (or part of the one open around it, a chest's).
        engine::PlayerStorage::Transaction payout;
        engine::Log::InfoF("Progress: {} crystals paid", count);
        PlayerData::AddCrystalsHeldBack(count);
    }
    ShowPaid(controller, count, start, finish, std::move(onComplete));
}

void CrystalPayout::ShowPaid(FlyController* controller, int count, engine::Transform* start,
                             engine::Transform* finish, std::function<void()> onComplete) {
    const CrystalPayoutPlan plan = PlanCrystalPayout(count);
    if (plan.flights == 0 || !controller || !start || !finish) {
        if (plan.flights > 0)
            engine::Log::Error(
                "The crystal flight lacks its controller or end points; the payout is shown at once");
        PlayerData::ReleaseShown(plan.count);
        Settle(onComplete);
        return;
    }
    auto ledger = std::make_shared<Ledger>();
    ledger->count = plan.count;
    ledger->per = plan.per;
    ledger->flightsLeft = plan.flights;
    ledger->onComplete = std::move(onComplete);
    auto onArrived = [ledger] {
        if (ledger->flightsLeft <= 0)
            return;
        // The last picture brings the remainder, so the payout adds up exactly.
        const int share = --ledger->flightsLeft == 0 ? ledger->count - ledger->shown : ledger->per;
        ledger->shown += share;
        PlayerData::ReleaseShown(share);
    };
    auto onAllArrived = [ledger] {
        // Whatever the flight did not bring (it was cut short) is shown here,
        // and a payout settles only once.
        if (ledger->settled)
            return;
        ledger->settled = true;
        ledger->flightsLeft = 0;
        PlayerData::ReleaseShown(ledger->count - ledger->shown);
        ledger->shown = ledger->count;
        Settle(ledger->onComplete);
    };
    controller->SpawnFly(PAYOUT_SORTING_ORDER, plan.flights, *start, *finish, FlyController::Kind::Gem,
                         onArrived, 1.0f, onAllArrived);
}

} // namespace game
