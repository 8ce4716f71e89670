#include "game/app/ReviveOffer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/ads/Advertisment.h"
#include "game/level/BaseChunk.h"
#include "game/screens/PageManager.h"
#include "game/screens/RevivePage.h"
#include "game/wheel/Wheel.h"
#include "game/wheel/WheelCollisions.h"

namespace game {
namespace {
// A revived wheel stands this far past the start of the chunk whose hazard
// killed it: clear of the entry ramp over the seam, with the whole approach
// to the hazard ahead of it.
constexpr float CHUNK_ENTRY_MARGIN = 1.0f;
// Without a chunk around the hazard, this far back from the hazard itself.
constexpr float HAZARD_BACK_OFF = 3.0f;

// Where along the road the wheel comes back: just before the hazard.
float RevivePointX(const Wheel& wheel) {
    engine::GameObject* killer = wheel.Collisions() ? wheel.Collisions()->LastKiller() : nullptr;
    if (!killer)
        return wheel.GetTransform().position().x - HAZARD_BACK_OFF;
    if (const BaseChunk* chunk = killer->GetComponentInParent<BaseChunk>())
        return chunk->GetTransform().position().x + CHUNK_ENTRY_MARGIN;
    return killer->transform().position().x - HAZARD_BACK_OFF;
}
} // namespace

bool ReviveOffer::Offer(Wheel& wheel) {
    if (_revived || !Advertisment::IsRewardedVideoAvailable())
        return false;
    _wheel = &wheel;
    PageManager::Open<RevivePage>();
    return true;
}

void ReviveOffer::Revive() {
    Wheel* wheel = _wheel.Get();
    if (!wheel || !wheel->IsDead()) {
        engine::Log::Error("ReviveOffer: there is no killed wheel to revive");
        return;
    }
    _revived = true;
    ++_revivesUsed;
    // The spawn point the wheel hangs under gives the road's height and line.
    const engine::Transform* spawn = wheel->GetTransform().parent();
    const engine::Vec3 line = spawn ? spawn->position() : wheel->GetTransform().position();
    wheel->Revive(engine::Vec3(RevivePointX(*wheel), line.y, line.z));
}

void ReviveOffer::NewAttempt() {
    _revived = false;
    _wheel = {};
}

} // namespace game
