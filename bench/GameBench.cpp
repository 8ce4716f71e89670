// Cost of the game's own work on the real game scene and assets, booted as
// the binary boots it. Laying a level happens while the player watches the
// finish page close; it must fit well inside one 60 fps frame (16.7 ms) or
// the frame that lays it hitches. A frame of play is the budget of every frame:
// the wheel rolling under a swiping finger, objects crushed, the interface
// and (with the null backend) the frame's draw lists built.
#include "bench/BootedGame.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "game/app/GameController.h"
#include "game/level/BaseChunk.h"
#include "game/level/LevelConfigData.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/pool/PoolObjects.h"
#include "game/progress/PlayerData.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
using bench::BootGame;
using bench::Drawing;
using bench::FRAME;
using bench::Replay;
using bench::SweepFinger;
using bench::TapStart;

// A bonus level, the longest the game's recipes lay for a new player (ten
// chunks); the bench prints the count it got.
constexpr int LONG_LEVEL = 10;

void LayLevel(benchmark::State& state) {
    BootGame(Drawing::None);
    game::PlayerData::SetCurrentLevel(static_cast<int>(state.range(0)));
    game::LevelGenerator* generator = engine::World::FindObjectOfType<game::LevelGenerator>();
    game::WayBuilder* way = engine::World::FindObjectOfType<game::WayBuilder>();
    if (!generator || !way) {
        state.SkipWithError("the game scene has no level generator");
        return;
    }
    for (auto _ : state) {
        generator->GenerateLeve();
        // The game runs a frame after each lay: physics takes in the new
        // bodies and deferred work runs. Without it Box2D's move buffer grows
        // with every lay and the figure with the iteration count.
        state.PauseTiming();
        engine::World::Step(FRAME);
        state.ResumeTiming();
    }
    state.counters["chunks"] = static_cast<double>(way->Chunks.size());
    engine::Reset::All();
}
// Ordinary levels 1, 11, 31 and 61 beside the bonus levels 10, 30 and 60 (every fifth is a bonus level).
BENCHMARK(LayLevel)->Arg(1)->Arg(11)->Arg(31)->Arg(61)->Arg(10)->Arg(30)->Arg(60)->Unit(
    benchmark::kMillisecond);

// Runs the benchmark's iterations as frames of play under the sweeping
// finger, play started by the start page's tap; `frame` steps the world once
// (and may time or count the step). A won or lost level is replayed outside
// the timing.
template <typename Frame> void PlayFrames(benchmark::State& state, Frame&& frame) {
    if (!TapStart()) {
        state.SkipWithError("the start page's control could not be tapped");
        return;
    }
    float x = 60;
    engine::ScriptedInput::Press({x, 300});
    for (auto _ : state) {
        SweepFinger(x);
        frame();
        if (!game::GameController::IsGameStarted()) {
            state.PauseTiming();
            Replay();
            state.ResumeTiming();
        }
    }
}

// What the frames of a run submitted, per frame: draw calls and where they
// went (mesh batches over the mesh draws, interface batches), triangles, and
// the renderer's own time (building the lists, submitting them).
struct DrawFigures {
    double drawCalls = 0;
    double meshDraws = 0;
    double meshBatches = 0;
    double overlayBatches = 0;
    double triangles = 0;
    double buildMicroseconds = 0;
    double submitMicroseconds = 0;
    std::int64_t frames = 0;

    void Add(const engine::FrameStats& stats) {
        drawCalls += stats.drawCalls;
        meshDraws += stats.meshDraws;
        meshBatches += stats.meshBatches;
        overlayBatches += stats.overlayBatches;
        triangles += static_cast<double>(stats.triangles);
        buildMicroseconds += stats.buildMicroseconds;
        submitMicroseconds += stats.submitMicroseconds;
        ++frames;
    }
    void Report(benchmark::State& state) const {
        if (frames == 0)
            return;
        const double n = static_cast<double>(frames);
        state.counters["draw_calls"] = drawCalls / n;
        state.counters["mesh_draws"] = meshDraws / n;
        state.counters["mesh_batches"] = meshBatches / n;
        state.counters["ui_batches"] = overlayBatches / n;
        state.counters["triangles"] = triangles / n;
        state.counters["build_us"] = buildMicroseconds / n;
        state.counters["submit_us"] = submitMicroseconds / n;
    }
};

// Frames of play, drawn as range(0) says (see Drawing: 0 none, 1 the lists
// alone, 2 real GL), on a level of range(1) chunks (0: level 1 as the
// player finds it; more: level 1's recipe with its middle chunks repeated).
void PlayFrame(benchmark::State& state) {
    const auto drawing = static_cast<Drawing>(state.range(0));
    if (!BootGame(drawing)) {
        state.SkipWithError("no OpenGL ES 3.0 context on this machine");
        engine::Reset::All();
        return;
    }
    if (state.range(1) > 0)
        if (game::LevelGenerator* generator = engine::World::FindObjectOfType<game::LevelGenerator>())
            if (const std::vector<game::Dots>* recipe = generator->GenerateNewLevel();
                recipe && recipe->size() > 2) {
                const std::vector<game::Dots> middle(recipe->begin() + 1, recipe->end() - 1);
                std::vector<game::Dots> level{recipe->front(), recipe->back()};
                for (std::size_t i = 0; level.size() < static_cast<std::size_t>(state.range(1)); ++i)
                    level.insert(level.end() - 1, middle[i % middle.size()]);
                generator->GenerateLevel(level, 1);
                engine::World::Step(FRAME);
            }
    DrawFigures figures;
    PlayFrames(state, [&] {
        engine::World::Step(FRAME);
        figures.Add(engine::Renderer::stats());
    });
    if (drawing != Drawing::None)
        figures.Report(state);
    if (game::WayBuilder* way = engine::World::FindObjectOfType<game::WayBuilder>())
        state.counters["chunks"] = static_cast<double>(way->Chunks.size());
    engine::Reset::All();
}
BENCHMARK(PlayFrame)->Args({0, 0})->Args({1, 0})->Args({1, 20})->Unit(benchmark::kMicrosecond);
// Drawn for real the frames cost milliseconds; a fixed count keeps the runs
// of two builds over the same frames of play.
BENCHMARK(PlayFrame)->Args({2, 0})->Args({2, 20})->Iterations(600)->Unit(benchmark::kMicrosecond);

// A frame of play with range(0) more chunks parked in the pool, made from
// the templates of the level's own chunks: a frame's cost must depend on
// what is active, not on what the pool holds.
void PlayFrameWithParkedChunks(benchmark::State& state) {
    BootGame(Drawing::None);
    std::vector<std::int32_t> ids;
    for (const auto& [id, used] : game::PoolObjects::PoolUsed())
        ids.push_back(id);
    for (std::int64_t i = 0; i < state.range(0) && !ids.empty(); ++i)
        if (auto* chunk =
                game::PoolObjects::Create<game::BaseChunk>(ids[static_cast<std::size_t>(i) % ids.size()]))
            game::PoolObjects::ReleaseID(chunk);
    engine::World::Step(FRAME);
    state.counters["objects"] = static_cast<double>(engine::World::ObjectCount());
    PlayFrames(state, [] { engine::World::Step(FRAME); });
    engine::Reset::All();
}
BENCHMARK(PlayFrameWithParkedChunks)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Lays a level as the game lays it: the bonus level LONG_LEVEL or the
// ordinary level after it. With `chunks`
// above 0 every recipe of that kind repeats its own slots in turn until the
// run holds that many chunks, start and finish included.
void LayLevelOf(int chunks, bool bonus) {
    game::LevelGenerator* generator = engine::World::FindObjectOfType<game::LevelGenerator>();
    if (!generator)
        return;
    if (chunks > 0)
        for (game::LevelConfigData& recipe : bonus ? generator->_bonus : generator->_default) {
            const std::vector<game::ChunkTypeConfig> slots = recipe.LevelConfig;
            for (std::size_t i = 0;
                 !slots.empty() && static_cast<int>(recipe.LevelConfig.size()) + 2 < chunks; ++i)
                recipe.LevelConfig.push_back(slots[i % slots.size()]);
        }
    game::PlayerData::SetCurrentLevel(bonus ? LONG_LEVEL : LONG_LEVEL + 1);
    generator->GenerateLeve();
}

// A frame of play on a level of range(0) chunks (0: as the game lays it), a
// bonus level when range(1) is 1, beside a bare b2World::Step of the same
// world: "ratio" is what a whole frame (logic, physics, animation, interface,
// no drawing) costs per physics step. The bare step ("b2step_us") is timed
// outside the frames, between them: every BARE_EVERY frames the world takes
// one more step of its own, Box2D alone, as a game with nothing but physics
// would run it. (The step inside a frame, "b2step_in_frame_us" from Box2D's
// own timer, runs slower: the rest of the frame has taken the caches.) The
// extra steps move the wheel a little further than the game alone would;
// the frames are otherwise the game's own.
void PlayFrameVsPhysics(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr std::int64_t BARE_EVERY = 5;
    BootGame(Drawing::None);
    LayLevelOf(static_cast<int>(state.range(0)), state.range(1) == 1);
    for (int i = 0; i < 30; ++i)
        engine::World::Step(FRAME);
    b2World& world = engine::PhysicsWorld::Get();
    double frameSeconds = 0;
    double bareSeconds = 0;
    double inFrameSeconds = 0;
    std::int64_t frames = 0;
    std::int64_t bareSteps = 0;
    std::int64_t inFrameSteps = 0;
    double bodies = 0;
    PlayFrames(state, [&] {
        const float fixedBefore = engine::Time::fixedTime();
        const Clock::time_point start = Clock::now();
        engine::World::Step(FRAME);
        frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
        // The profile holds the last step of the frame; frames run one step or none, seldom two.
        const long ran =
            std::lround((engine::Time::fixedTime() - fixedBefore) / engine::Time::FIXED_DELTA_TIME);
        if (ran > 0) {
            inFrameSeconds += world.GetProfile().step * 1e-3 * static_cast<double>(ran);
            inFrameSteps += ran;
        }
        bodies += world.GetBodyCount();
        if (frames % BARE_EVERY == 0) {
            const Clock::time_point bare = Clock::now();
            world.Step(engine::Time::FIXED_DELTA_TIME, engine::Physics2D::velocityIterations(),
                       engine::Physics2D::positionIterations());
            bareSeconds += std::chrono::duration<double>(Clock::now() - bare).count();
            ++bareSteps;
        }
    });
    const double frame = frames > 0 ? frameSeconds / static_cast<double>(frames) : 0;
    const double step = bareSteps > 0 ? bareSeconds / static_cast<double>(bareSteps) : 0;
    const double inFrame = inFrameSteps > 0 ? inFrameSeconds / static_cast<double>(inFrameSteps) : 0;
    state.counters["frame_us"] = frame * 1e6;
    state.counters["b2step_us"] = step * 1e6;
    state.counters["b2step_in_frame_us"] = inFrame * 1e6;
    state.counters["ratio"] = step > 0 ? frame / step : 0;
    state.counters["bodies"] = frames > 0 ? bodies / static_cast<double>(frames) : 0;
    if (game::WayBuilder* way = engine::World::FindObjectOfType<game::WayBuilder>())
        state.counters["chunks"] = static_cast<double>(way->Chunks.size());
    engine::Reset::All();
}
BENCHMARK(PlayFrameVsPhysics)->Args({0, 1})->Args({20, 0})->Args({20, 1})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
