#include "engine/core/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// Under the address sanitizer, the leak check at exit guesses where each
// thread-local block of a loaded library starts; for a block that happens to
// sit 16 bytes into a page it reads the allocator's own header as that block's
// bounds and scans a wild range, so about one GL test run in a few hundred
// crashed in the checker after passing. The GL driver's thread-local blocks are
// left out of the scan (nothing of ours lives there); the check itself stays.
constexpr const char* SANITIZER_DEFAULTS = "intercept_tls_get_addr=0";

extern "C" const char* __asan_default_options() {
    return SANITIZER_DEFAULTS;
}

namespace {
// Game binaries the tests start read the same defaults; options a developer
// set come after them and so still win.
void PassSanitizerDefaultsToChildren() {
    const char* own = std::getenv("ASAN_OPTIONS");
    std::string options = SANITIZER_DEFAULTS;
    if (own && *own)
        options += std::string(":") + own;
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}
} // namespace

int main(int argc, char** argv) {
    // Every test program renders without a display, plays no sound and reads
    // the build's asset folder, where the built game reads its assets; the
    // game binaries the tests start inherit the same. A variable already set
    // (by a developer, or by a test that starts a child) is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ROLLCRUSH_ASSETS", ROLLCRUSH_TEST_ASSETS, 0);
    PassSanitizerDefaultsToChildren();
    ::testing::InitGoogleTest(&argc, argv);
    // Information lines are captured for the tests; only errors echo.
    engine::Log::SetEchoInfo(false);
    return RUN_ALL_TESTS();
}
