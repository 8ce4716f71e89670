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
};

} // namespace testing_support
