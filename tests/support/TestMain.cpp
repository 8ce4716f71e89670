#include "engine/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Information lines are captured for the tests; only errors echo.
    engine::Log::SetEchoInfo(false);
    return RUN_ALL_TESTS();
}
