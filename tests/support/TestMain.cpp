#include "engine/core/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Every test program renders without a display, plays no sound and reads
    // the build's asset folder, where the built game reads its assets; the
    // game binaries the tests start inherit the same. A variable already set
    // (by a developer, or by a test that starts a child) is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ROLLCRUSH_ASSETS", ROLLCRUSH_TEST_ASSETS, 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Information lines are captured for the tests; only errors echo.
    engine::Log::SetEchoInfo(false);
    return RUN_ALL_TESTS();
}
