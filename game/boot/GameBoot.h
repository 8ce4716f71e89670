#pragma once

#include "engine/core/Reset.h"

#include <string>

namespace game {

// Brings the game up before the first frame: registers every component type
// that scenes and templates can name (the engine modules' and each game
// subsystem's), declares the two build scenes (0, the start-up scene with the
// logo; 1, the game scene), hands the publisher kit its configuration and
// opens the start-up scene, which loads the game scene beside itself. It also
// attaches the session log and the screenshot key. Static;
// main and the tests call it once per launch.
class GameBoot {
public:
    static constexpr int STARTUP_SCENE = 0;
    static constexpr int GAME_SCENE = 1;
    // Scene files of the build scenes, as resource paths.
    static constexpr const char* STARTUP_SCENE_FILE = "scenes/Startup";
    static constexpr const char* GAME_SCENE_FILE = "scenes/Game";
    // Roots added to the game scene when the developer panel is asked for.
    static constexpr const char* DEBUG_PANEL_FILE = "scenes/DebugPanel";

    // Whether the game scene carries the developer panel (--debug); set before Start.
    static void SetDebugPanel(bool shown) { _debugPanel = shown; }
    static bool DebugPanel() { return _debugPanel; }

    // Registers every component type with the registry; safe to call again.
    static void RegisterComponents();
    // Declares build scenes 0 and 1 with the scene manager.
    static void DeclareScenes();
    // Everything before the first frame: registration, scenes, the kit's
    // configuration, then the first scene. A start-up scene that cannot be
    // found is logged and the game scene opens directly, so the game still
    // runs. False when not even the game scene could be opened.
    static bool Start();

private:
    static inline bool _debugPanel = false;
    static inline engine::ResetHook _reset{[] { _debugPanel = false; }};
};

} // namespace game
