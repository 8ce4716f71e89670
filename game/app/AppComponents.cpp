#include "game/app/AppComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/app/GameController.h"
#include "game/app/StartupSequence.h"
#include "game/common/ApplicationObserver.h"

namespace game {

void RegisterAppComponents() {
    engine::ComponentRegistry::Register<ApplicationObserver>("ApplicationObserver");
    engine::ComponentRegistry::Register<GameController>("GameController");
    StartupSequence::Install();
}

} // namespace game
