#include "game/bot/BotSights.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/bot/BotMoments.h"
#include "game/bot/TrackView.h"
#include "game/objects/crush/Crush.h"
#include "game/objects/obstacles/KillerLook.h"
#include "game/objects/obstacles/TrafficLift.h"

#include <cmath>

namespace game {
namespace {
// How far ahead of the wheel's front (units) an object stands in its
// "before" picture: near enough to fill the view, not yet touched.
constexpr float BEFORE_NEAR = 0.9f;
constexpr float BEFORE_FAR = 2.2f;
// Seconds from a crush to its "after" picture: squashed, its burst under way.
constexpr float AFTER_DELAY = 0.35f;
// The spikes ahead of the wheel, shown safe; then the wheel over them armed.
constexpr float SPIKES_SAFE_NEAR = 2.5f;
constexpr float SPIKES_SAFE_FAR = 5.0f;
constexpr float SPIKES_ARMED_NEAR = -1.5f;
constexpr float SPIKES_ARMED_FAR = 1.0f;
constexpr float SPIKES_ARMED_DELAY = 0.1f;
// A light close ahead of the wheel: red while the wheel stands, green as it goes.
constexpr float LIGHT_NEAR = 0.3f;
constexpr float LIGHT_FAR = 3.5f;
constexpr float STANDING_SPEED = 0.5f;
constexpr float LIGHT_RED_DELAY = 0.3f;
} // namespace

std::string BotSights::KindOf(const Crush& crush) {
    // The object's template names its kind, in whatever chunk it stands.
    return crush.GetGameObject().name();
}

void BotSights::Look(const TrackView& view, float now, BotMoments& moments) const {
    if (!moments.IsOn() || !view.valid)
        return;
    const float front = view.wheelX + view.wheelRadius;
    for (const Crush* crush : engine::World::FindObjectsOfType<Crush>()) {
        const float ahead = crush->GetTransform().position().x - front;
        if (!crush->IsCrushed() && ahead > BEFORE_NEAR && ahead < BEFORE_FAR)
            moments.Ask("crush-" + KindOf(*crush) + "-before", now, 0);
    }
    for (const KillerLook* look : engine::World::FindObjectsOfType<KillerLook>()) {
        const float ahead = look->GetTransform().position().x - front;
        if (!look->IsShownArmed() && ahead > SPIKES_SAFE_NEAR && ahead < SPIKES_SAFE_FAR)
            moments.Ask("spikes-safe", now, 0);
        if (look->IsShownArmed() && ahead > SPIKES_ARMED_NEAR && ahead < SPIKES_ARMED_FAR)
            moments.Ask("spikes-armed", now, SPIKES_ARMED_DELAY);
    }
    for (const Hazard& hazard : view.hazards) {
        if (!hazard.light)
            continue;
        const float ahead = hazard.light->GetTransform().position().x - front;
        if (ahead < LIGHT_NEAR || ahead > LIGHT_FAR)
            continue;
        if (hazard.light->IsRedSignal() && std::abs(view.wheelSpeed) < STANDING_SPEED)
            moments.Ask("light-red", now, LIGHT_RED_DELAY);
        else if (!hazard.light->IsRedSignal())
            moments.Ask("light-green", now, 0);
    }
}

void BotSights::Crushed(const Crush& crush, float now, BotMoments& moments) const {
    if (moments.IsOn())
        moments.Ask("crush-" + KindOf(crush) + "-after", now, AFTER_DELAY);
}

} // namespace game
