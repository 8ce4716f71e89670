/*
 * Makes the sun and the camera feedback available to scene data under the names registered here.
 */
#include "game/boot/BootComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/boot/SunLight.h"
#include "game/camera/CameraFeedback.h"

namespace game {

void RegisterBootComponents() {
    engine::ComponentRegistry::Register<SunLight>("SunLight");
    engine::ComponentRegistry::Register<CameraFeedback>("CameraFeedback");
}

} // namespace game
