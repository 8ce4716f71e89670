/*
 * Classifies a killer collider by the components found around it in the scene hierarchy, testing
 * for a traffic light first, then for a tramline switch.
 */
#include "game/objects/obstacles/HazardKind.h"

#include "engine/scene/GameObject.h"
#include "game/objects/obstacles/KillerEnabler.h"
#include "game/objects/obstacles/Plato.h"
#include "game/objects/obstacles/TrafficLift.h"

namespace game {

HazardKind HazardKindOf(const engine::GameObject& killer) {
    if (killer.GetComponentInParent<TrafficLift>() || killer.GetComponentInParent<Plato>())
        return HazardKind::RedLight;
    // A tramline keeps its arming switch beside the spikes it arms.
    if (const engine::Transform* group = killer.transform().parent())
        if (group->GetGameObject().GetComponentInChildren<KillerEnabler>(true))
            return HazardKind::Spikes;
    // Also the answer for a killer without a parent, which has no group to search.
    return HazardKind::Killer;
}

} // namespace game
