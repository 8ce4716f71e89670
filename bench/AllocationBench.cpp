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
// What is counted is every allocation made on the game's behalf: the C
// library's malloc family, which C++'s operator new calls too, whoever asks
// (the game's code, the standard library, SDL, the font library measuring
// text, an image decoder). SQLite's own (its page cache and statements: the
// save is open, as in the game) and a GL driver's are reported apart
// ("sqlite_allocs", "driver_allocs") and do not fail a row: they are those
// libraries' own business. An allocation is told apart by the library that
// called malloc. Only the main thread's are the frame's: another thread's
// (the save's writer) are reported apart too ("other_thread_allocs").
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
#include "game/bot/PageControls.h"
#include "game/level/LevelGenerator.h"
#include "game/objects/pickups/CrystalPickaper.h"
#include "game/progress/ChestRoomController.h"
#include "game/progress/PlayerData.h"
#include "game/screens/LoosePage.h"
#include "game/screens/PageManager.h"
#include "game/screens/shop/ShopPage.h"
#include "game/widgets/fly/FlyController.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <iterator>
#include <link.h>
#include <optional>
#include <pthread.h>
#include <string_view>
#include <unistd.h>

extern "C" {
// glibc's own allocator, which the functions below hand every request to.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
// Allocations counted since the last reset, by whose they are.
std::uint64_t g_allocations = 0;
std::uint64_t g_sqliteAllocations = 0;
std::uint64_t g_driverAllocations = 0;
std::uint64_t g_otherThreadAllocations = 0;
const pthread_t g_mainThread = pthread_self();
bool g_counting = false;
bool g_sawAllocations = false;
const bool g_trace = std::getenv("ROLLCRUSH_ALLOC_TRACE") != nullptr;
void* g_stack[32];

// Where a library's code lies in the address space.
struct CodeRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool Holds(std::uintptr_t address) const { return address >= begin && address < end; }
};
enum class Owner { Game, Sqlite, Driver };
// Ranges of the libraries whose own allocations are reported apart; filled
// when counting starts (a GL driver is loaded late, with its context).
struct Owners {
    CodeRange ranges[32];
    Owner owners[32];
    int count = 0;
};
Owners g_owners;

int NoteLibrary(dl_phdr_info* info, std::size_t, void*) {
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    Owner owner = Owner::Game;
    if (name.find("libsqlite3") != std::string_view::npos)
        owner = Owner::Sqlite;
    else
        for (const char* driver : {"libGL", "libEGL", "libgallium", "_dri", "libLLVM", "libglapi", "libgbm",
                                   "libdrm", "libvulkan"})
            if (name.find(driver) != std::string_view::npos)
                owner = Owner::Driver;
    if (owner == Owner::Game)
        return 0;
    for (int i = 0; i < info->dlpi_phnum && g_owners.count < 32; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0)
            continue;
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        g_owners.ranges[g_owners.count] = {begin, begin + segment.p_memsz};
        g_owners.owners[g_owners.count++] = owner;
    }
    return 0;
}

void FindOwners() {
    g_owners.count = 0;
    dl_iterate_phdr(NoteLibrary, nullptr);
}

Owner OwnerOf(const void* caller) {
    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    for (int i = 0; i < g_owners.count; ++i)
        if (g_owners.ranges[i].Holds(address))
            return g_owners.owners[i];
    return Owner::Game;
}

// Prints the stack of a counted allocation; allocations made while printing are not counted.
void Trace(std::size_t size) {
    g_counting = false;
    const int n = backtrace(g_stack, 32);
    char line[64];
    const int len = snprintf(line, sizeof line, "=== alloc %zu\n", size);
    (void)!write(2, line, static_cast<std::size_t>(len));
    backtrace_symbols_fd(g_stack, n, 2);
    g_counting = true;
}

void Count(const void* caller, std::size_t size) {
    if (!g_counting)
        return;
    // The frame is the main thread's; another thread (the save's writer)
    // allocates in its own time and is reported apart.
    if (!pthread_equal(pthread_self(), g_mainThread)) {
        ++g_otherThreadAllocations;
        return;
    }
    switch (OwnerOf(caller)) {
    case Owner::Sqlite:
        ++g_sqliteAllocations;
        return;
    case Owner::Driver:
        ++g_driverAllocations;
        return;
    case Owner::Game:
        ++g_allocations;
        if (g_trace)
            Trace(size);
        return;
    }
}

void ResetCounts() {
    g_allocations = 0;
    g_sqliteAllocations = 0;
    g_driverAllocations = 0;
    g_otherThreadAllocations = 0;
}
} // namespace

// Every allocation of the process passes through here, operator new's too.
extern "C" {
void* malloc(std::size_t size) {
    Count(__builtin_return_address(0), size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count(__builtin_return_address(0), count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Count(__builtin_return_address(0), size);
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count(__builtin_return_address(0), size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count(__builtin_return_address(0), size);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count(__builtin_return_address(0), size);
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}

namespace {
using namespace engine;

// Counts allocations over the timed loop and fails the benchmark if any happened.
template <typename Body> void CountAllocations(benchmark::State& state, Body&& body) {
    FindOwners();
    ResetCounts();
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
    // Rows that play level after level: how a level ends (won or lost) and
    // how the next one (or the same again) is asked for; see LevelLoop.
    void (*end)() = nullptr;
    void (*next)() = nullptr;
    // Frames measured: a row that changes levels runs through enough of them
    // for the pool to hold every chunk kind the levels use.
    int frames = 600;
};

void Steps(int frames) {
    for (int i = 0; i < frames; ++i)
        World::Step(bench::FRAME);
}

// What went wrong bringing a row's state about, or null; the row fails with it.
const char* g_enterProblem = nullptr;

// Starts play through the start page's tap; the row fails without it.
void TapStart() {
    if (!bench::TapStart())
        g_enterProblem = "the start page's control could not be tapped";
}

// Rolls under the sweeping finger for up to `frames` frames, until `done` says so.
template <typename Done> void Roll(int frames, Done&& done) {
    float x = 60;
    ScriptedInput::Press({x, 300});
    for (int i = 0; i < frames && game::GameController::IsGameStarted() && !done(); ++i) {
        bench::SweepFinger(x);
        World::Step(bench::FRAME);
    }
    ScriptedInput::Release();
}

// Level after level as a player plays them, one step per frame: the start
// page's control tapped as soon as it can be (pressed for a frame, then
// lifted), the level ended PLAY_FRAMES later, and the next one asked for
// PAGE_FRAMES after that. Finding the control is the benchmark's own work
// and is not counted; the tap, the end and the next level are.
class LevelLoop {
public:
    static constexpr int PLAY_FRAMES = 30;
    static constexpr int PAGE_FRAMES = 50;

    explicit LevelLoop(const GameState& game) : _game(&game) {}

    // What the player does before this frame.
    void Act() {
        switch (_phase) {
        case Phase::WaitingForStart: {
            g_counting = false;
            const std::optional<Vec2> point = _controls.TapPoint(game::PageControls::START);
            g_counting = true;
            if (point) {
                ScriptedInput::Press(*point);
                _phase = Phase::Pressed;
            }
            return;
        }
        case Phase::Pressed:
            ScriptedInput::Release();
            Enter(Phase::Playing);
            return;
        case Phase::Playing:
            if (++_frames == PLAY_FRAMES) {
                _game->end();
                Enter(Phase::Ended);
            }
            return;
        case Phase::Ended:
            if (++_frames == PAGE_FRAMES) {
                _game->next();
                Enter(Phase::WaitingForStart);
            }
            return;
        }
    }

private:
    enum class Phase { WaitingForStart, Pressed, Playing, Ended };
    void Enter(Phase phase) {
        _phase = phase;
        _frames = 0;
    }

    const GameState* _game;
    game::PageControls _controls;
    Phase _phase = Phase::WaitingForStart;
    int _frames = 0;
};

void RetryFromLosePage() {
    game::PageManager::Instance()->Get<game::LoosePage>()->RestartLevelButtonCLick();
}

// A bonus level played for real until the wheel has picked up crystals, won,
// and its page's plain claim tapped: the crystals fly into the counter in the
// measured frames (each flight's picture is made in the claim's frame).
void EnterBonusClaim() {
    game::PlayerData::SetCurrentLevel(5);
    if (game::LevelGenerator* generator = World::FindObjectOfType<game::LevelGenerator>())
        generator->GenerateLeve();
    Steps(2);
    TapStart();
    // Won once it holds a handful, before the wheel reaches the finish by itself.
    Roll(600, [] { return game::CrystalPickaper::CountGemsPickaped() >= 10; });
    if (game::CrystalPickaper::CountGemsPickaped() <= 0) {
        g_enterProblem = "the bonus level's wheel picked up no crystal";
        return;
    }
    game::GameController::GameFinished();
    if (!bench::TapControl(game::PageControls::BONUS_CLAIM))
        g_enterProblem = "the bonus finish page's claim could not be tapped";
    else if (!game::FlyController::Instance() || game::FlyController::Instance()->GemsInFlight() == 0)
        g_enterProblem = "the claim flew no crystal";
}

const GameState GAME_STATES[] = {
    {"StartPage", [] {}, false},
    {"Rolling", TapStart, true},
    {"FinishPage",
     [] {
         TapStart();
         game::GameController::GameFinished();
     },
     false},
    {"LosePage",
     [] {
         TapStart();
         game::GameController::Loose();
     },
     false},
    {"Shop", [] { game::PageManager::Open<game::ShopPage>(); }, false},
    // As a player holding every key: the level won, the next one laid, the room opened.
    {"ChestRoom",
     [] {
         game::ChestRoomController::SetCountKeys(game::ChestRoomController::MaxKeys);
         TapStart();
         game::GameController::GameFinished();
         Steps(120);
         game::GameController::NextLevelButtonCLick();
     },
     false},
    // The crystals of a bonus level flying into the counter, and their pictures destroyed.
    {"BonusClaim", EnterBonusClaim, false},
    // Level after level: tapped into play, won, the next one laid from the
    // pool (the analytics lines, the save's step, the level's recipe).
    {"LevelChange", [] {}, false, game::GameController::GameFinished,
     game::GameController::NextLevelButtonCLick, 9000},
    // Tapped into play, lost, and the same level again from the lose page's button.
    {"LoseRetry", [] {}, false, game::GameController::Loose, RetryFromLosePage, 1200},
};

// Frames of one game state: after it is entered and has settled, each frame
// must allocate nothing unless the world grew in it.
void GameFrames(benchmark::State& state) {
    const GameState& game = GAME_STATES[state.range(0)];
    state.SetLabel(game.name);
    bench::BootGame(bench::Drawing::None);
    g_enterProblem = nullptr;
    game.enter();
    float x = 60;
    if (game.swipe)
        ScriptedInput::Press({x, 300});
    Steps(2);
    LevelLoop levels(game);
    std::uint64_t steady = 0;
    std::uint64_t sqlite = 0;
    std::uint64_t driver = 0;
    std::uint64_t otherThreads = 0;
    std::int64_t growing = 0;
    // Levels laid or laid again, and those of them laid from what the pool held.
    int laid = 0;
    int changes = 0;
    int warmChanges = 0;
    const ScopedConnection counting =
        Connect(game::LevelGenerator::IsBonusLevelSpawned, [&laid](bool) { ++laid; });
    FindOwners();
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
        ResetCounts();
        g_counting = true;
        if (game.end)
            levels.Act();
        World::Step(bench::FRAME);
        g_counting = false;
        ++index;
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
        sqlite += g_sqliteAllocations;
        driver += g_driverAllocations;
        otherThreads += g_otherThreadAllocations;
        if (grew)
            ++growing;
        else
            steady += g_allocations;
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(steady), benchmark::Counter::kAvgIterations);
    state.counters["sqlite_allocs"] =
        benchmark::Counter(static_cast<double>(sqlite), benchmark::Counter::kAvgIterations);
    state.counters["driver_allocs"] =
        benchmark::Counter(static_cast<double>(driver), benchmark::Counter::kAvgIterations);
    state.counters["other_thread_allocs"] =
        benchmark::Counter(static_cast<double>(otherThreads), benchmark::Counter::kAvgIterations);
    state.counters["growing_frames"] = static_cast<double>(growing);
    if (changes > 0) {
        state.counters["level_changes"] = changes;
        state.counters["warm_changes"] = warmChanges;
    }
    char message[128] = "";
    if (g_enterProblem)
        snprintf(message, sizeof message, "%s", g_enterProblem);
    else if (steady != 0)
        snprintf(message, sizeof message, "steady frames of the game allocated on the heap: %.3f per frame",
                 static_cast<double>(steady) / static_cast<double>(state.iterations()));
    else if (game.end && warmChanges * 4 < changes)
        // Level changes that all grow the world check nothing: the pool is not reusing what it holds.
        snprintf(message, sizeof message, "only %d of %d level changes were laid from the pool", warmChanges,
                 changes);
    else if (game.end && changes == 0)
        snprintf(message, sizeof message, "no level was played: the start page's control was never tapped");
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
