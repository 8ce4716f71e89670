/*
 * Gives the fuzz targets a private temporary folder, named by process id, whose single JSON file
 * is rewritten before each run.
 */
#include "fuzz/FuzzAssetFolder.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz {

FuzzAssetFolder::FuzzAssetFolder() {
    _root =
        (std::filesystem::temp_directory_path() / ("rollcrush-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(std::filesystem::path(_root) / "fuzz");
}

FuzzAssetFolder::~FuzzAssetFolder() {
    // With an error code the removal reports failure without throwing, which from a destructor
    // would terminate the process.
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
}

void FuzzAssetFolder::Prepare(const std::uint8_t* data, std::size_t size) const {
    engine::Reset::All();
    engine::Log::SetEchoErrors(false);
    engine::Log::SetEchoInfo(false);
    engine::Log::ClearCaptured();
    engine::Resources::SetRoot(_root);
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // target loads them.
    std::ofstream(_root + "/" + INPUT + ".json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace fuzz
