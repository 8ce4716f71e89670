/*
 * Registers the level progress component and the two level indicators with the engine's component
 * registry, each under a string equal to its class name.
 */
#include "game/progressui/ProgressUiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/progressui/LevelIndicator.h"
#include "game/progressui/LevelIndicatorTMP.h"
#include "game/progressui/LevelProgressUI.h"

namespace game {

void RegisterProgressUiComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LevelProgressUI>("LevelProgressUI");
    ComponentRegistry::Register<LevelIndicator>("LevelIndicator");
    ComponentRegistry::Register<LevelIndicatorTMP>("LevelIndicatorTMP");
}

} // namespace game
