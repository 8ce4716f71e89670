/*
 * Takes the program from launch to its first open scene. GameBoot::Start registers the component
 * types, declares the two build scenes, attaches the session log and the screenshot key, begins
 * the sound and kit set-up, and then opens a scene. Registration comes first because scene data
 * names components by type, and the scenes are declared before SceneManager is asked to load them
 * by index. The start-up scene is preferred; the game scene is the fallback.
 */
#include "game/boot/GameBoot.h"

#include "engine/anim/AnimComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/TarvoApp.h"
#include "game/app/AppComponents.h"
#include "game/app/IntroController.h"
#include "game/app/ProgressUiComponents.h"
#include "game/boot/BootComponents.h"
#include "game/boot/ScreenshotKey.h"
#include "game/boot/SessionLog.h"
#include "game/camera/CameraComponents.h"
#include "game/common/GameSounds.h"
#include "game/level/LevelComponents.h"
#include "game/objects/ObjectComponents.h"
#include "game/pool/EffectComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/garage/GarageComponents.h"
#include "game/screens/shop/ShopComponents.h"
#include "game/shop/CounterComponents.h"
#include "game/wheel/WheelComponents.h"
#include "game/widgets/WidgetComponents.h"

namespace game {

void GameBoot::RegisterComponents() {
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterParticleComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();

    RegisterAppComponents();
    RegisterIntroComponents();
    RegisterBootComponents();
    RegisterCameraComponents();
    RegisterEffectComponents();
    RegisterLevelComponents();
    RegisterObjectComponents();
    RegisterWheelComponents();
    RegisterProgressUiComponents();
    RegisterCounterComponents();
    RegisterShopComponents();
    RegisterGarageComponents();
    RegisterWidgetComponents();
    RegisterScreenComponents();
}

void GameBoot::DeclareScenes() {
    engine::SceneManager::RegisterBuildScene(STARTUP_SCENE, "Startup",
                                             engine::Templates::LoadScene(STARTUP_SCENE_FILE));
    // The function runs when the scene is loaded, not when it is declared, so _debugPanel is read
    // at that later moment.
    engine::SceneManager::RegisterBuildScene(GAME_SCENE, "Game", [](engine::Scene&) {
        engine::Templates::PopulateScene(GAME_SCENE_FILE);
        if (_debugPanel)
            engine::Templates::PopulateScene(DEBUG_PANEL_FILE);
    });
}

bool GameBoot::Start() {
    RegisterComponents();
    DeclareScenes();
    SessionLog::Attach();
    ScreenshotKey::Attach();
    // Every sound is read before the first frame, so no moment of play waits for a file.
    GameSounds::Preload();
    // The kit starts initialising now and finishes on the frames of the start-up scene.
    TarvoApp::init();
    // A successful open returns at once, and the game scene is then not touched here. Both other
    // outcomes, an unreadable file and a scene that does not open, continue to the game scene
    // below.
    if (engine::Resources::LoadJson(STARTUP_SCENE_FILE)) {
        if (engine::SceneManager::LoadScene(STARTUP_SCENE))
            return true;
    } else {
        engine::Log::Error(std::string("GameBoot: the start-up scene \"") + STARTUP_SCENE_FILE +
                           "\" is missing or unreadable; opening the game scene directly");
    }
    // Checked before loading so that the log names the file; with neither scene available there is
    // nothing to show and the caller gets false.
    if (!engine::Resources::LoadJson(GAME_SCENE_FILE)) {
        engine::Log::Error(std::string("GameBoot: the game scene \"") + GAME_SCENE_FILE +
                           "\" is missing or unreadable");
        return false;
    }
    // Only this direct path makes the game scene active here, since the start-up path has already
    // returned.
    engine::Scene* game = engine::SceneManager::LoadScene(GAME_SCENE);
    if (game)
        engine::SceneManager::SetActiveScene(game);
    return game != nullptr;
}

} // namespace game
