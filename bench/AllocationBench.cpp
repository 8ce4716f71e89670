// Heap allocations on the paths that run all the time: raising an event,
// stepping a frame in which nothing changes (objects updating, routines
// waiting), and the frames of the booted game in each of its steady states
// (the table below). All must stay at zero; the program reports
// "allocs_per_iter", marks a benchmark that allocated as failed, and exits
// non-zero then. In the game, a frame in which the world grew (its object
// count rose: the pool made chunks, an effect or a wheel beyond what it held)
// may allocate: that is the pool filling up, and it stops once it holds what
// the levels use at once. Such frames are counted apart ("growing_frames")
// and their allocations are not checked; every other frame is, level changes
// included. The rows that change levels report how many levels were laid
// ("level_changes") and how many of those came from the pool alone
// ("warm_changes"), and fail when fewer than a quarter did, since then they
// would check almost nothing.
//
// What is counted is every C++ allocation of the process (operator new, in
// the standard library's containers and strings too). Libraries written in C
// take their memory with malloc, which is not counted: SQLite's page cache and
// statements (the save is open, as in the game), libc's stdio, and a GL
// driver (these rows draw nothing). Those are the libraries' own and are left
// to them.
//
// With ROLLCRUSH_ALLOC_TRACE set, each counted allocation prints its call
// stack to stderr (as binary+offset: `addr2line -f -C -e allocation_bench`
// names the frames), and each game frame that allocated ends with a line
// naming its state, its index and whether the world grew in it.
#include "bench/BootedGame.h"
#include "engine/core/Event.h"
#include "engine/core/Reset.h"
#include "engine/input/ScriptedInput.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/app/GameController.h"
#include "game/level/LevelGenerator.h"
#include "game/progress/ChestRoomController.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/shop/ShopPage.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <execinfo.h>
#include <iterator>
#include <new>
#include <unistd.h>

namespace {
std::uint64_t g_allocations = 0;
bool g_counting = false;
bool g_sawAllocations = false;
bool g_trace = std::getenv("ROLLCRUSH_ALLOC_TRACE") != nullptr;
void* g_stack[32];

// Prints the stack of a counted allocation; allocations made while printing are not counted.
void Trace(std::size_t size) {
    if (!g_trace || !g_counting)
        return;
    g_counting = false;
    const int n = backtrace(g_stack, 32);
    char line[64];
    const int len = snprintf(line, sizeof line, "=== alloc %zu\n", size);
    (void)!write(2, line, static_cast<std::size_t>(len));
    backtrace_symbols_fd(g_stack, n, 2);
    g_counting = true;
}

void* Allocate(std::size_t size) {
    Trace(size);
    g_allocations += g_counting ? 1 : 0;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Trace(size);
    g_allocations += g_counting ? 1 : 0;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Every C++ allocation of the process passes through here.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Trace(size);
    g_allocations += g_counting ? 1 : 0;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Trace(size);
    g_allocations += g_counting ? 1 : 0;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {
using namespace engine;

// Counts allocations over the timed loop and fails the benchmark if any happened.
template <typename Body> void CountAllocations(benchmark::State& state, Body&& body) {
    g_allocations = 0;
    g_counting = true;
    for (auto _ : state)
        body();
    g_counting = false;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(g_allocations), benchmark::Counter::kAvgIterations);
    if (g_allocations != 0) {
        g_sawAllocations = true;
        state.SkipWithError("the measured path allocated on the heap");
    }
}

struct Listener {
    int sum = 0;
    void On(int v) { sum += v; }
};

void EventRaise(benchmark::State& state) {
    Event<int> event;
    Listener a, b;
    int lambdaSum = 0;
    event.Subscribe(&a, &Listener::On);
    event.Subscribe([&lambdaSum](int v) { lambdaSum += v; });
    event.Subscribe(&b, &Listener::On);
    int i = 0;
    CountAllocations(state, [&] { event.Raise(++i); });
    benchmark::DoNotOptimize(a.sum + b.sum + lambdaSum);
}
BENCHMARK(EventRaise);

// A component that runs every frame and does nothing that allocates.
class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
    void FixedUpdate() override { angle -= 0.5f; }
    Routine WaitLong() { co_await WaitForSeconds{1e9f}; }
    Routine WaitForNever() {
        co_await WaitUntil{[] { return false; }};
    }
};

void IdleFrame(benchmark::State& state) {
    Reset::All();
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 100; ++i) {
        GameObject* child = GameObject::Create("child", &root->transform());
        Spinner* s = child->AddComponent<Spinner>();
        if (i % 10 == 0) {
            Routines::Start(*s, s->WaitLong());
            Routines::Start(*s, s->WaitForNever());
        }
    }
    // Let Start run and every routine reach its wait before measuring.
    World::Step(1.0 / 60.0);
    World::Step(1.0 / 60.0);
    CountAllocations(state, [] { World::Step(1.0 / 60.0); });
    Reset::All();
}
BENCHMARK(IdleFrame);
// A steady state of the game, and how to bring it about from the booted start page.
struct GameState {
    const char* name;
    void (*enter)();
    // Moves the scripted finger each frame (play), or leaves it alone.
    bool swipe;
    // What the player does before frame `index`, counted with the frame; or nothing.
    void (*act)(int index) = nullptr;
    // Frames measured: a row that changes levels runs through enough of them
    // for the pool to hold every chunk kind the levels use.
    int frames = 600;
};

void Steps(int frames) {
    for (int i = 0; i < frames; ++i)
        World::Step(bench::FRAME);
}

// One level in 90 frames: tapped into play at the first, ended at the 30th,
// and the next one (or the same again) asked for at the 80th.
void PlayLevel(int index, void (*end)(), void (*next)()) {
    if (index % 90 == 0)
        game::GameController::StartGameplay();
    else if (index % 90 == 30)
        end();
    else if (index % 90 == 80)
        next();
}

const GameState GAME_STATES[] = {
    {"StartPage", [] {}, false},
    {"Rolling", [] { game::GameController::StartGameplay(); }, true},
    {"FinishPage",
     [] {
         game::GameController::StartGameplay();
         game::GameController::GameFinished();
     },
     false},
    {"LosePage",
     [] {
         game::GameController::StartGameplay();
         game::GameController::Loose();
     },
     false},
    {"Shop", [] { game::PageManager::Open<game::ShopPage>(); }, false},
    // As a player holding every key: the level won, the next one laid, the room opened.
    {"ChestRoom",
     [] {
         game::ChestRoomController::SetCountKeys(game::ChestRoomController::MaxKeys);
         game::GameController::StartGameplay();
         game::GameController::GameFinished();
         Steps(120);
         game::GameController::NextLevelButtonCLick();
     },
     false},
    // Level after level: tapped into play, won, the next one laid from the
    // pool (the analytics lines, the save's step, the level's recipe).
    {"LevelChange", [] {}, false,
     [](int index) {
         PlayLevel(index, game::GameController::GameFinished, game::GameController::NextLevelButtonCLick);
     },
     2700},
    // Tapped into play, lost, and the same level again from the lose page's button.
    {"LoseRetry", [] {}, false,
     [](int index) {
         PlayLevel(index, game::GameController::Loose,
                   [] { game::PageManager::Instance()->Get<game::LoosePage>()->RestartLevelButtonCLick(); });
     },
     900},
};

// Frames of one game state: after it is entered and has settled, each frame
// must allocate nothing unless the world grew in it.
void GameFrames(benchmark::State& state) {
    const GameState& game = GAME_STATES[state.range(0)];
    state.SetLabel(game.name);
    bench::BootGame(bench::Drawing::None);
    game.enter();
    float x = 60;
    if (game.swipe)
        ScriptedInput::Press({x, 300});
    Steps(2);
    std::uint64_t steady = 0;
    std::int64_t growing = 0;
    // Levels laid or laid again, and those of them laid from what the pool held.
    int laid = 0;
    int changes = 0;
    int warmChanges = 0;
    const ScopedConnection counting =
        Connect(game::LevelGenerator::IsBonusLevelSpawned, [&laid](bool) { ++laid; });
    int index = 0;
    for (auto _ : state) {
        if (game.swipe) {
            bench::SweepFinger(x);
            if (!game::GameController::IsGameStarted()) {
                state.PauseTiming();
                bench::Replay();
                state.ResumeTiming();
            }
        }
        const std::size_t objects = World::ObjectCount();
        const int laidBefore = laid;
        g_allocations = 0;
        g_counting = true;
        if (game.act)
            game.act(index++);
        World::Step(bench::FRAME);
        g_counting = false;
        const bool grew = World::ObjectCount() > objects;
        if (g_trace && g_allocations) {
            char line[96];
            const int len =
                snprintf(line, sizeof line, "--- frame end %s %d grew=%d\n", game.name, index, grew ? 1 : 0);
            (void)!write(2, line, static_cast<std::size_t>(len));
        }
        if (laid != laidBefore) {
            ++changes;
            warmChanges += grew ? 0 : 1;
        }
        if (grew)
            ++growing;
        else
            steady += g_allocations;
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(steady), benchmark::Counter::kAvgIterations);
    state.counters["growing_frames"] = static_cast<double>(growing);
    if (changes > 0) {
        state.counters["level_changes"] = changes;
        state.counters["warm_changes"] = warmChanges;
    }
    char message[128] = "";
    if (steady != 0)
        snprintf(message, sizeof message, "steady frames of the game allocated on the heap: %.3f per frame",
                 static_cast<double>(steady) / static_cast<double>(state.iterations()));
    else if (warmChanges * 4 < changes)
        // Level changes that all grow the world check nothing: the pool is not reusing what it holds.
        snprintf(message, sizeof message, "only %d of %d level changes were laid from the pool", warmChanges,
                 changes);
    if (message[0] != '\0') {
        g_sawAllocations = true;
        state.SkipWithError(message);
    }
    Reset::All();
}
void RegisterGameFrames() {
    for (std::size_t i = 0; i < std::size(GAME_STATES); ++i)
        benchmark::RegisterBenchmark("GameFrames", GameFrames)
            ->Arg(static_cast<std::int64_t>(i))
            ->Iterations(GAME_STATES[i].frames);
}
} // namespace

int main(int argc, char** argv) {
    RegisterGameFrames();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_sawAllocations ? 1 : 0;
}
