/*
 * Polls the kit from a routine and announces readiness once, through a flag and an event.
 */
#include "game/ads/TarvoConfigLoader.h"

#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "game/kit/Tarvo.h"

namespace game {

void TarvoConfigLoader::Start() {
    engine::Routines::Start(*this, WaitForKit());
}

engine::Routine TarvoConfigLoader::WaitForKit() {
    while (true) {
        co_await engine::WaitForSeconds{POLL_SECONDS};
        if (Tarvo::initializedProgress() >= 1.0f) {
            // Set before the event is raised, so a listener checking the flag already sees true.
            IsLoad = true;
            OnLoad.Raise();
            engine::GameObject::Destroy(&GetGameObject());
            co_return;
        }
    }
}

} // namespace game
