#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The asset folder a fuzz target reads from: a fresh folder of its own per
// process, into which each input is written as one asset ("fuzz/Input.json"),
// so the readers run exactly as they run in the game, through the resource
// store and its file reading. The engine's logging is silenced: malformed
// input is the normal case here and its messages would only slow the run.
class FuzzAssetFolder {
public:
    static constexpr const char* INPUT = "fuzz/Input";

    FuzzAssetFolder();
    ~FuzzAssetFolder();

    // Resets the engine, points the store at the folder and writes the input.
    void Prepare(const std::uint8_t* data, std::size_t size) const;

private:
    std::string _root;
};

} // namespace fuzz
