/*
 * Resets the engine's static state around each test and steps the world frame by frame, calling an
 * optional hook just before the final frame of a step.
 */
#include "tests/support/EngineTest.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/scene/World.h"

namespace testing_support {
namespace {
void (*g_beforeLastFrame)() = nullptr;
} // namespace

void EngineTest::SetUp() {
    g_beforeLastFrame = nullptr;
    engine::Random::InitState(12345);
    engine::Reset::All();
    engine::Log::ClearCaptured();
}

void EngineTest::TearDown() {
    g_beforeLastFrame = nullptr;
    engine::Reset::All();
}

void EngineTest::StepFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) {
        if (i == frames - 1 && g_beforeLastFrame)
            g_beforeLastFrame();
        engine::World::Step(seconds);
    }
}

void EngineTest::StepSeconds(double seconds, double frame) {
    // Adding 0.5 rounds to the nearest frame: 1 second at 1/60 gives about 60.5, cut to 60, even
    // if the quotient falls just short.
    const int frames = static_cast<int>(seconds / frame + 0.5);
    StepFrames(frames, frame);
}

void EngineTest::BeforeLastFrameOfEachStep(void (*hook)()) {
    g_beforeLastFrame = hook;
}

} // namespace testing_support
