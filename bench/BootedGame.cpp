/*
 * Brings the game to a repeatable starting point and then plays it through scripted touches,
 * stepping the world itself. BootGame comes first, since the other functions act on the global
 * world it leaves running. Replay and TapStart both go through TapControl.
 */
#include "bench/BootedGame.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"
#include "game/app/GameController.h"
#include "game/boot/GameBoot.h"
#include "game/bot/PageControls.h"
#include "game/kit/Tarvo.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace bench {

bool BootGame(Drawing drawing) {
    engine::Reset::All();
    engine::Log::SetEchoInfo(false);
    // As the game binary runs: no copy of the log kept in memory.
    engine::Log::SetCapture(false);
    engine::Random::InitState(1);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("rollcrush-bench-" + std::to_string(::getpid()));
    // A second boot in this process gets the same path, so the old save must go before Open.
    std::filesystem::remove_all(data);
    engine::DataFolder::SetPath(data.string());
    engine::PlayerStorage::Open(engine::DataFolder::File("player.db"));
    engine::Screen::SetSize(540, 960);
    bool drawn = true;
    if (drawing != Drawing::None) {
        engine::RendererOptions options;
        options.nullBackend = drawing == Drawing::Lists;
        options.headless = true;
        options.samples = 1;
        // Only Gles can make this false; Lists ignores the result of Init.
        drawn = engine::Renderer::Init(options) || drawing == Drawing::Lists;
    }
    game::Tarvo::SetMode(game::TarvoMode::None);
    game::GameBoot::Start();
    for (int i = 0; i < 240; ++i)
        engine::World::Step(FRAME);
    return drawn;
}

bool TapControl(std::string_view call, int waitFrames) {
    game::PageControls controls;
    // A waitFrames of 0 still looks once.
    for (int i = 0; i <= waitFrames; ++i) {
        if (const std::optional<engine::Vec2> point = controls.TapPoint(call)) {
            engine::ScriptedInput::Press(*point);
            // The step between press and release gives the world a frame with the finger down; the
            // one after lets the lift take effect before TapStart checks the result.
            engine::World::Step(FRAME);
            engine::ScriptedInput::Release();
            engine::World::Step(FRAME);
            return true;
        }
        engine::World::Step(FRAME);
    }
    return false;
}

bool TapStart() {
    return TapControl(game::PageControls::START) && game::GameController::IsGameStarted();
}

void SweepFinger(float& x) {
    // From 60, the 35th call reaches 480 and still moves; the 36th gives 492 and wraps to 60.
    x += 12;
    if (x > 480) {
        engine::ScriptedInput::Release();
        x = 60;
        engine::ScriptedInput::Press({x, 300});
    } else {
        engine::ScriptedInput::MoveTo({x, 300});
    }
}

void Replay() {
    game::GameController::RestartLevel();
    // This may step hundreds of frames, so timed loops pause around Replay.
    TapStart();
}

} // namespace bench
