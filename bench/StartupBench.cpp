// The game's own share of a cold start: from the first check of the asset
// data to the first frame on which the start control can be tapped, as the
// binary starts (data checked, a fresh save opened, the sounds open on SDL's
// dummy driver, the game brought up), every subsystem's caches emptied
// before each run. The scripted intro (the logo's and the cover's fades and
// the rest after them, about 1.5 s) waits on the stepped clock and costs only
// its idle frames, so the figure is the work the player waits for, not the
// animation. The window, the GL context and the driver's shader compiles are
// not in it: the binary logs when its first frame is drawn after exec.
// Pictures are decoded when first drawn, so with range(0) 1 the run has an
// offscreen GL context (made outside the timing) and draws the first
// tappable frame: `drawn` is that frame, with the decode and upload of every
// picture it shows and the software rasteriser's work (a GPU's is far less).
//
// Counters per run, in milliseconds of this thread's CPU time (the machine
// these figures come from is shared, so its wall clock says little; the
// Time column is the wall time of a whole run):
//   data    the core data checked, as main does before anything starts
//   save    the player storage opened on a fresh folder
//   boot    components registered, scenes declared, sounds read, the
//           start-up scene loaded (GameBoot::Start)
//   frames  every frame up to the first tappable one; `worst` is the
//           longest of them (the game scene's load) and `count` their number

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStorage.h"
#include "game/boot/CoreData.h"
#include "game/boot/GameBoot.h"
#include "game/bot/PageControls.h"
#include "game/kit/Tarvo.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {
// This thread's CPU time.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
    }
};

constexpr double FRAME = 1.0 / 60.0;
// A start that takes longer than this (in frames) is broken, not slow.
constexpr int MAX_FRAMES = 600;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void ColdStart(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("rollcrush-startup-bench-" + std::to_string(::getpid()));
    double dataMs = 0;
    double saveMs = 0;
    double bootMs = 0;
    double framesMs = 0;
    double worstMs = 0;
    double drawnMs = 0;
    int frames = 0;
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Reset::All();
        engine::Log::SetEchoInfo(false);
        engine::Log::SetCapture(false);
        engine::Random::InitState(1);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::Screen::SetSize(540, 960);
        engine::RendererOptions renderer;
        renderer.headless = true;
        renderer.nullBackend = !draw;
        renderer.drawOnDemand = true;
        if (!engine::Renderer::Init(renderer) && draw) {
            state.SkipWithError("no OpenGL ES 3.0 for the offscreen driver");
            return;
        }
        game::Tarvo::SetMode(game::TarvoMode::None);
        state.ResumeTiming();

        Clock::time_point t = Clock::now();
        if (!game::CoreData::Problems().empty()) {
            state.SkipWithError("the build's asset folder cannot build a level");
            return;
        }
        Clock::time_point next = Clock::now();
        dataMs += Ms(next - t);
        t = next;
        engine::DataFolder::SetPath(data.string());
        engine::PlayerStorage::Open(engine::DataFolder::File("player.db"));
        next = Clock::now();
        saveMs += Ms(next - t);
        t = next;
        engine::Audio::Open(true);
        if (!game::GameBoot::Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        next = Clock::now();
        bootMs += Ms(next - t);
        game::PageControls controls;
        int run = 0;
        while (!controls.TapPoint(game::PageControls::START)) {
            if (++run > MAX_FRAMES) {
                state.SkipWithError("the start control never became tappable");
                return;
            }
            t = Clock::now();
            engine::World::Step(FRAME);
            next = Clock::now();
            framesMs += Ms(next - t);
            worstMs = std::max(worstMs, Ms(next - t));
        }
        frames += run;
        if (draw) {
            t = Clock::now();
            engine::Renderer::RequestFrame();
            engine::World::Step(FRAME);
            drawnMs += Ms(Clock::now() - t);
        }
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["data"] = dataMs / runs;
    state.counters["save"] = saveMs / runs;
    state.counters["boot"] = bootMs / runs;
    state.counters["frames"] = framesMs / runs;
    state.counters["worst"] = worstMs;
    state.counters["count"] = frames / runs;
    if (draw)
        state.counters["drawn"] = drawnMs / runs;
    engine::Reset::All();
    std::filesystem::remove_all(data);
}
BENCHMARK(ColdStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
