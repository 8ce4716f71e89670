/*
 * Registers the camera component types with the engine's ComponentRegistry, each under a string
 * equal to its class name, so that the registry can tell them apart by that name.
 */
#include "game/camera/CameraComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/camera/CameraShaker.h"
#include "game/camera/CameraTarget.h"
#include "game/camera/Effector.h"
#include "game/camera/MainCameraTest.h"

namespace game {

void RegisterCameraComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MainCameraTest>("MainCameraTest");
    ComponentRegistry::Register<CameraTarget>("CameraTarget");
    ComponentRegistry::Register<CameraShaker>("CameraShaker");
    ComponentRegistry::Register<Effector>("Effector");
}

} // namespace game
