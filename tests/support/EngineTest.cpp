#include "tests/support/EngineTest.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/scene/World.h"

namespace testing_support {

void EngineTest::SetUp() {
    engine::Random::InitState(12345);
    engine::Reset::All();
    engine::Log::ClearCaptured();
}

void EngineTest::TearDown() {
    engine::Reset::All();
}

void EngineTest::StepFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i)
        engine::World::Step(seconds);
}

void EngineTest::StepSeconds(double seconds, double frame) {
    const int frames = static_cast<int>(seconds / frame + 0.5);
    StepFrames(frames, frame);
}

} // namespace testing_support
