// Cost of the tween system per frame at the load the game reserves for:
// 125 tweens and 40 sequences playing at once. Reports the time of one
// TweenManager::Update and the heap allocations it made (expected: none once
// the pools are warm).
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long long> g_allocations{0};
} // namespace

// Every allocation of the process is counted; the benchmarks read the count
// around the measured frames only. GCC mistakes the malloc/free pair inside
// these replacements for a mismatch once they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
using namespace engine;

constexpr int TWEENS = 125;
constexpr int SEQUENCES = 40;
constexpr float FRAME = 1.0f / 60.0f;

// The reserved load: every kind of shortcut the game uses, looping for ever
// so that the set stays the same from frame to frame.
struct Scene {
    std::vector<GameObject*> objects;
    std::vector<float> numbers;
    int callbacks = 0;

    explicit Scene(int spareTweens = 0) {
        Random::InitState(1);
        Reset::All();
        // Each sequence nests two tweens, so the tween pool needs room for those too.
        TweenManager::SetTweensCapacity(TWEENS + 2 * SEQUENCES + spareTweens, SEQUENCES);
        numbers.assign(TWEENS, 0.0f);
        for (int i = 0; i < TWEENS + SEQUENCES; ++i)
            objects.push_back(GameObject::Create("tweened"));
        for (int i = 0; i < TWEENS; ++i) {
            Transform& t = objects[static_cast<std::size_t>(i)]->transform();
            switch (i % 5) {
            case 0:
                Tweens::LocalMove(t, {1, 2, 0}, 0.7f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                Tweens::LocalRotate(t, {0, 0, -360}, 3, RotateMode::LocalAxisAdd)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1);
                break;
            case 3:
                Tweens::ShakePosition(t, 0.8f, {0.3f, 0.3f, 0}).SetLoops(-1);
                break;
            default: {
                float* n = &numbers[static_cast<std::size_t>(i)];
                Tween::To([n] { return *n; }, [n](float v) { *n = v; }, 1.0f, 0.4f)
                    .SetLoops(-1, LoopType::Yoyo);
            }
            }
        }
        for (int i = 0; i < SEQUENCES; ++i) {
            Transform& t = objects[static_cast<std::size_t>(TWEENS + i)]->transform();
            Sequence::Create()
                .AppendInterval(0.1f)
                .Append(Tweens::LocalMoveX(t, 590, 0.5f))
                .Join(Tweens::Scale(t, 0.8f, 0.2f).SetEase(Ease::InBack, 10))
                .AppendCallback([this] { ++callbacks; })
                .SetLoops(-1);
        }
        // Warm up: every loop has wrapped and every pool slot been used.
        for (int frame = 0; frame < 300; ++frame)
            TweenManager::Update(FRAME);
    }
    ~Scene() { Reset::All(); }
};

void BM_TweenFrame(benchmark::State& state) {
    Scene scene;
    const long long before = g_allocations.load();
    for (auto _ : state)
        TweenManager::Update(FRAME);
    const long long allocations = g_allocations.load() - before;
    state.counters["tweens"] = TweenManager::ActiveTweens();
    state.counters["sequences"] = TweenManager::ActiveSequences();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TweenFrame);

// A frame that also makes and finishes a few short tweens, as the game's
// progress bar and buttons do: the allocations here are the callbacks' own.
void BM_TweenFrameWithChurn(benchmark::State& state) {
    Scene scene(8);
    float value = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.05f);
        TweenManager::Update(FRAME);
    }
    const long long before = g_allocations.load();
    for (auto _ : state) {
        Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.05f);
        TweenManager::Update(FRAME);
    }
    const long long allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TweenFrameWithChurn);
} // namespace

BENCHMARK_MAIN();
