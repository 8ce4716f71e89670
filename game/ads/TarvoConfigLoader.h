#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

// Waits for the service kit to finish starting. The start-up screen puts it
// on a persistent object named "#TarvoConfigLoader"; from its first frame it
// checks the kit's progress every 0.5 s of game time, and once the kit is
// ready it sets IsLoad, raises OnLoad and destroys its own object. A kit that
// never gets ready is polled for the rest of the run; nothing else waits on it.
class TarvoConfigLoader : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "#TarvoConfigLoader";
    static constexpr float POLL_SECONDS = 0.5f;

    // True once the kit has reported ready.
    static inline bool IsLoad = false;
    // Raised once when the kit has reported ready.
    static inline engine::Event<> OnLoad;

    void Start() override;

private:
    engine::Routine WaitForKit();

    static inline engine::ResetHook _reset{[] {
        IsLoad = false;
        OnLoad.Clear();
    }};
};

} // namespace game
