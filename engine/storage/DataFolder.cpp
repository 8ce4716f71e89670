#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
constexpr const char* APP_NAME = "Roll & Crush";

struct FolderState {
    std::string chosen;
    // The resolved folder once Path() has run: the folder, or empty when unusable.
    std::optional<std::string> resolved;
    bool writable = false;
};

FolderState& S() {
    static FolderState state;
    return state;
}

const ResetHook RESET{[] { S() = FolderState{}; }};

std::string DefaultFolder() {
    // SDL creates the per-user folder itself; an empty organisation keeps the
    // path to just the game's name.
    char* pref = SDL_GetPrefPath("", APP_NAME);
    if (!pref) {
        Log::ErrorF("No per-user data folder is available ({}); playing from memory", SDL_GetError());
        return {};
    }
    std::string path = pref;
    SDL_free(pref);
    return path;
}

// Creates the folder and proves it is writable with a probe file; permission
// bits alone do not tell (read-only mounts, full disks). A folder that exists
// but cannot be written is still the folder: its save can be read.
std::string Prepare(std::string dir, bool& writable) {
    writable = false;
    namespace fs = std::filesystem;
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    if (dir.empty())
        return {};
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        Log::ErrorF(
            "The data folder {} cannot be created ({}); playing from memory, progress will not be saved", dir,
            ec ? ec.message() : "not a folder");
        return {};
    }
    const fs::path probe = fs::path(dir) / ".write-test";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "ok";
        if (!out.good()) {
            Log::ErrorF("The data folder {} is read-only; nothing will be kept there (progress, analytics, "
                        "screenshots)",
                        dir);
            return dir;
        }
    }
    fs::remove(probe, ec);
    writable = true;
    return dir;
}
} // namespace

void DataFolder::SetPath(std::string dir) {
    FolderState& s = S();
    s.chosen = std::move(dir);
    s.resolved.reset();
}

const std::string& DataFolder::Path() {
    FolderState& s = S();
    if (!s.resolved)
        s.resolved = Prepare(s.chosen.empty() ? DefaultFolder() : s.chosen, s.writable);
    return *s.resolved;
}

bool DataFolder::IsWritable() {
    Path();
    return S().writable;
}

std::string DataFolder::File(std::string_view name) {
    const std::string& dir = Path();
    if (dir.empty())
        return {};
    return (std::filesystem::path(dir) / name).string();
}

void DataFolder::Persist() {
#ifdef __EMSCRIPTEN__
    // The page's storage script mirrors the data folder in IndexedDB.
    EM_ASM({
        if (Module['rollcrushPersist'])
            Module['rollcrushPersist']();
    });
#endif
}

} // namespace engine
