/*
 * Binds sixteen component classes to the string names by which data refers to them, grouped as
 * crushables, obstacles and pickups. One call does all the work and keeps no state here; it has to
 * run before a template that uses one of these names is built.
 */
#include "game/objects/ObjectComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/objects/crush/BallToyCrush.h"
#include "game/objects/crush/Crush.h"
#include "game/objects/crush/CrushObjectWithParticle.h"
#include "game/objects/crush/CrushRubik.h"
#include "game/objects/crush/Paste.h"
#include "game/objects/crush/Soda.h"
#include "game/objects/obstacles/Bouncer.h"
#include "game/objects/obstacles/KillerDisabler.h"
#include "game/objects/obstacles/KillerEnabler.h"
#include "game/objects/obstacles/KillerLook.h"
#include "game/objects/obstacles/Plato.h"
#include "game/objects/obstacles/TrafficLift.h"
#include "game/objects/pickups/ComplementItems.h"
#include "game/objects/pickups/CrystalPickup.h"
#include "game/objects/pickups/KeyPickup.h"
#include "game/objects/pickups/RewardChangerMesh.h"

namespace game {

void RegisterObjectComponents() {
    using engine::ComponentRegistry;
    // Each string repeats the class name, but the two are independent: a class can be renamed in
    // code while its string stays, whereas changing a string breaks the templates that still use
    // the old one. A new component needs both its include above and a line here.
    ComponentRegistry::Register<Crush>("Crush");
    ComponentRegistry::Register<CrushRubik>("CrushRubik");
    ComponentRegistry::Register<CrushObjectWithParticle>("CrushObjectWithParticle");
    ComponentRegistry::Register<Soda>("Soda");
    ComponentRegistry::Register<Paste>("Paste");
    ComponentRegistry::Register<BallToyCrush>("BallToyCrush");
    ComponentRegistry::Register<TrafficLift>("TrafficLift");
    ComponentRegistry::Register<Plato>("Plato");
    ComponentRegistry::Register<KillerEnabler>("KillerEnabler");
    ComponentRegistry::Register<KillerDisabler>("KillerDisabler");
    ComponentRegistry::Register<KillerLook>("KillerLook");
    ComponentRegistry::Register<Bouncer>("Bouncer");
    ComponentRegistry::Register<ComplementItems>("ComplementItems");
    ComponentRegistry::Register<RewardChangerMesh>("RewardChangerMesh");
    ComponentRegistry::Register<KeyPickup>("KeyPickup");
    ComponentRegistry::Register<CrystalPickup>("CrystalPickup");
}

} // namespace game
