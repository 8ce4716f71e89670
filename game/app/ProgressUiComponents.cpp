/*
 * Ties the names used in scene data to the progress bar and level label classes; it has to run
 * before a scene that names them is loaded.
 */
#include "game/app/ProgressUiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/app/LevelIndicator.h"
#include "game/app/LevelIndicatorTMP.h"
#include "game/app/LevelProgressUI.h"

namespace game {

void RegisterProgressUiComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LevelProgressUI>("LevelProgressUI");
    ComponentRegistry::Register<LevelIndicator>("LevelIndicator");
    ComponentRegistry::Register<LevelIndicatorTMP>("LevelIndicatorTMP");
}

} // namespace game
