#pragma once

#include <gtest/gtest.h>

namespace testing_support {

// Fixture that starts every test from a freshly launched game: all static
// holders reset, the clock at zero, a fixed random seed, the log captured.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `frames` frames of `seconds` each on the stepped clock.
    static void StepFrames(int frames, double seconds = 1.0 / 60.0);
    // Runs frames until `seconds` of game time have passed.
    static void StepSeconds(double seconds, double frame = 1.0 / 60.0);

public:
    // Until the test ends, runs `hook` before the last frame of every
    // StepFrames or StepSeconds. Tests that save pictures with a renderer
    // that draws on demand pass engine::Renderer::RequestFrame: the frame a
    // picture taken right after the steps shows is drawn, the ones before it
    // are not (on a software rasteriser drawing them was most of the time
    // those tests took).
    static void BeforeLastFrameOfEachStep(void (*hook)());
};

} // namespace testing_support
