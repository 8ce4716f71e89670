/*
 * Ties names to code: component types under the names scene data uses, and the developer panel's
 * buttons under action names that lead to its handlers.
 */
#include "game/app/AppComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/app/DebugController.h"
#include "game/app/GameController.h"
#include "game/app/StartupSequence.h"
#include "game/common/ApplicationObserver.h"
#include "game/widgets/buttons/ClickActions.h"

namespace game {

void RegisterAppComponents() {
    engine::ComponentRegistry::Register<ApplicationObserver>("ApplicationObserver");
    engine::ComponentRegistry::Register<GameController>("GameController");
    engine::ComponentRegistry::Register<DebugController>("DebugController");

    // Each handler is a template argument, so renaming a method without updating this list fails
    // to compile, while a changed action string still compiles and must be matched wherever that
    // name is used.
    ClickActions::Register<DebugController, &DebugController::Victory>("DebugController.Victory");
    ClickActions::Register<DebugController, &DebugController::AddGem>("DebugController.AddGem");
    ClickActions::Register<DebugController, &DebugController::AddKey>("DebugController.AddKey");
    ClickActions::Register<DebugController, &DebugController::AddCrystals>("DebugController.AddCrystals");
    ClickActions::Register<DebugController, &DebugController::SetNextLevelBonus>(
        "DebugController.SetNextLevelBonus");
    ClickActions::Register<DebugController, &DebugController::ResetData>("DebugController.ResetData");
    StartupSequence::Install();
}

} // namespace game
