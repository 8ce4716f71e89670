// The longest frames of a 20-level run of the bot on a real save, headless
// and without a renderer: what a frame that saves costs the main thread
// beside the frames that do not. Each step of progress is a commit, and the
// slowest frames of play used to be the ones that waited for it to reach the
// disk. The save lives in a folder of the system's temporary folder, on the
// disk that holds it.
//
// A step begins only once the commit before it is on disk (a kill costs at
// most one commit). The bot plays a thousand times faster than a player, so
// its steps often begin while the last commit is still being written; with
// range(0) > 0 the run gives the writer that many milliseconds of wall time
// after each frame that commits, outside the frames timed, as the seconds of
// play between two steps of a player give it.
#include "bench/BootedGame.h"
#include "engine/app/Application.h"
#include "engine/core/Reset.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerStorage.h"
#include "game/bot/AutoPlayer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

void BotRunLongestFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::BootGame(bench::Drawing::None);
        game::AutoPlayerSettings bot;
        bot.levels = 20;
        bot.seed = 1;
        game::AutoPlayer::Launch(bot);
        state.ResumeTiming();
        double longestCommit = 0, longestOther = 0;
        long frames = 0, commitFrames = 0;
        // Past the start-up, whose scene loads are timed elsewhere.
        while (!engine::Application::isQuitting() && frames < 200000) {
            const int commits = engine::PlayerStorage::CommitCount();
            const auto begin = std::chrono::steady_clock::now();
            engine::World::Step(bench::FRAME);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            const bool committed = engine::PlayerStorage::CommitCount() != commits;
            (committed ? longestCommit : longestOther) =
                std::max(committed ? longestCommit : longestOther, ms);
            commitFrames += committed ? 1 : 0;
            ++frames;
            if (committed && state.range(0) > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        }
        state.PauseTiming();
        state.counters["longest_ms"] = std::max(longestCommit, longestOther);
        state.counters["longest_commit_frame_ms"] = longestCommit;
        state.counters["longest_other_frame_ms"] = longestOther;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["commit_frames"] = static_cast<double>(commitFrames);
        state.counters["bot_exit"] = game::AutoPlayer::ExitCode();
        engine::PlayerStorage::Close();
        engine::Reset::All();
        state.ResumeTiming();
    }
}
BENCHMARK(BotRunLongestFrame)->Arg(0)->Arg(250)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
