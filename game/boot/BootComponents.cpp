#include "game/boot/BootComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/boot/SunLight.h"

namespace game {

void RegisterBootComponents() {
    engine::ComponentRegistry::Register<SunLight>("SunLight");
}

} // namespace game
