#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace engine {

// The shared random generator. Unseeded (seeded from the system) by default;
// `--seed N` and tests make it reproducible.
class Random {
public:
    // Integer uniform in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Index uniform in [0, count), drawn as Range(0, count) would be; 0 when count is 0.
    static std::size_t Index(std::size_t count);
    // Real uniform in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Real uniform in [0, 1].
    static float value();
    static void InitState(std::uint64_t seed);
    // The generator itself, for algorithms of the standard library (shuffles).
    static std::mt19937_64& Generator();
};

} // namespace engine
