// Benchmarks live beside the game binary's build, not next to an asset
// folder of their own: unless ROLLCRUSH_ASSETS says otherwise, they read the
// build's asset folder, which is where the built game reads its assets.
#include <cstdlib>

namespace {
const int POINT_AT_BUILD_ASSETS = setenv("ROLLCRUSH_ASSETS", ROLLCRUSH_BENCH_ASSETS, 0);
} // namespace
