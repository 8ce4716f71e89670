/*
 * Ties seven component classes to the string names by which they are looked up.
 */
#include "game/wheel/WheelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/wheel/Deformer.h"
#include "game/wheel/InputController.h"
#include "game/wheel/SwipeManager.h"
#include "game/wheel/Wheel.h"
#include "game/wheel/WheelCollisions.h"
#include "game/wheel/WheelLookChanger.h"
#include "game/wheel/WheelModel.h"

namespace game {

// Each string is a key that templates and scenes refer to, so renaming a class is harmless to that
// data as long as its string here stays the same.
void RegisterWheelComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<SwipeManager>("SwipeManager");
    ComponentRegistry::Register<InputController>("InputController");
    ComponentRegistry::Register<Wheel>("Wheel");
    ComponentRegistry::Register<WheelCollisions>("WheelCollisions");
    ComponentRegistry::Register<WheelModel>("WheelModel");
    ComponentRegistry::Register<WheelLookChanger>("WheelLookChanger");
    ComponentRegistry::Register<Deformer>("Deformer");
}

} // namespace game
