// Cost of the game's own work on the real game scene and assets, booted as
// the binary boots it. Laying a level happens while the player watches the
// finish page close; it must fit well inside one 60 fps frame (16.7 ms) or
// the frame that lays it hitches. A frame of play is the budget of every frame:
// the wheel rolling under a swiping finger, objects crushed, the interface
// and (with the null backend) the frame's draw lists built.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "game/app/GameController.h"
#include "game/boot/GameBoot.h"
#include "game/kit/Tarvo.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/progress/PlayerData.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
constexpr double FRAME = 1.0 / 60.0;

// Boots the game as a fresh player would find it, past the start-up scene,
// with the first level laid and waiting for the tap.
void BootGame(bool nullRenderer) {
    engine::Reset::All();
    engine::Log::SetEchoInfo(false);
    engine::Random::InitState(1);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("rollcrush-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::DataFolder::SetPath(data.string());
    engine::Screen::SetSize(540, 960);
    if (nullRenderer) {
        engine::RendererOptions options;
        options.nullBackend = true;
        engine::Renderer::Init(options);
    }
    game::Tarvo::SetMode(game::TarvoMode::None);
    game::GameBoot::Start();
    for (int i = 0; i < 240; ++i)
        engine::World::Step(FRAME);
}

void LayLevel(benchmark::State& state) {
    BootGame(false);
    game::PlayerData::SetCurrentLevel(static_cast<int>(state.range(0)));
    game::LevelGenerator* generator = engine::World::FindObjectOfType<game::LevelGenerator>();
    game::WayBuilder* way = engine::World::FindObjectOfType<game::WayBuilder>();
    if (!generator || !way) {
        state.SkipWithError("the game scene has no level generator");
        return;
    }
    for (auto _ : state)
        generator->GenerateLeve();
    state.counters["chunks"] = static_cast<double>(way->Chunks.size());
    engine::Reset::All();
}
BENCHMARK(LayLevel)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// range(0): 0 without a renderer, 1 with the null backend building the frame's draw lists.
void PlayFrame(benchmark::State& state) {
    BootGame(state.range(0) == 1);
    game::GameController::StartGameplay();
    float x = 60;
    engine::ScriptedInput::Press({x, 300});
    for (auto _ : state) {
        // A finger sweeping right, lifted and put down again at the left.
        x += 12;
        if (x > 480) {
            engine::ScriptedInput::Release();
            x = 60;
            engine::ScriptedInput::Press({x, 300});
        } else {
            engine::ScriptedInput::MoveTo({x, 300});
        }
        engine::World::Step(FRAME);
        if (!game::GameController::IsGameStarted()) {
            // Won or lost: the same level again, outside the measured time.
            state.PauseTiming();
            game::GameController::RestartLevel();
            for (int i = 0; i < 30; ++i)
                engine::World::Step(FRAME);
            game::GameController::StartGameplay();
            state.ResumeTiming();
        }
    }
    engine::Reset::All();
}
BENCHMARK(PlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
