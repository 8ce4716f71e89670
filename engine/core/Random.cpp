/*
 * Serves integer, index and real draws from one shared generator, so under a fixed seed each
 * result depends on the draws made before it.
 */
#include "engine/core/Random.h"

#include "engine/core/Reset.h"

#include <cmath>

namespace engine {
namespace {
std::mt19937_64 MakeUnseeded() {
    std::random_device device;
    return std::mt19937_64((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

struct RandomState {
    std::mt19937_64 generator = MakeUnseeded();
    bool seeded = false;
    std::uint64_t seed = 0;
};

// Built on first use, so static initialisers elsewhere can draw before this file's own have run.
RandomState& S() {
    static RandomState state;
    return state;
}

// A reset keeps a chosen seed (tests and --seed stay reproducible) and
// otherwise draws a fresh unseeded state.
const ResetHook RESET{[] {
    RandomState& s = S();
    s.generator = s.seeded ? std::mt19937_64(s.seed) : MakeUnseeded();
}};
} // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both ends: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(S().generator);
}

std::size_t Random::Index(std::size_t count) {
    if (count == 0)
        return 0;
    std::uniform_int_distribution<std::size_t> d(0, count - 1);
    return d(S().generator);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive)
        std::swap(minInclusive, maxInclusive);
    // Closed range: draw on [0, 1] inclusive of both ends.
    const double unit = static_cast<double>(S().generator() >> 11) * (1.0 / 9007199254740991.0);
    // A unit of 0.5 turns Range(2, 4) into 3.
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

void Random::InitState(std::uint64_t seed) {
    RandomState& s = S();
    s.seeded = true;
    s.seed = seed;
    s.generator.seed(seed);
}

// Resets and InitState reseed this object in place, so a held reference stays valid.
std::mt19937_64& Random::Generator() {
    return S().generator;
}

} // namespace engine
