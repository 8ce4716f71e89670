/*
 * Makes a uniquely named folder on construction, lets Write fill it and deletes it with its
 * contents on destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace effects_tests {

// A folder of asset files written by a test, removed afterwards.
struct TempAssets {
    std::filesystem::path path;
    TempAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rc_fx_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer.
        path = mkdtemp(pattern.data());
    }
    ~TempAssets() { std::filesystem::remove_all(path); }
    // A copy would delete the folder while the original still uses it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((path / relative).parent_path());
        std::ofstream(path / relative) << text;
    }
};

} // namespace effects_tests
