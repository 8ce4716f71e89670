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

// Systems where SDL finds the per-user folder through XDG_DATA_HOME and HOME.
#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#define ROLLCRUSH_XDG_DATA_HOME 1
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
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

#ifdef ROLLCRUSH_XDG_DATA_HOME
bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

// SDL takes the per-user folder from XDG_DATA_HOME, else from HOME, as they
// are; the XDG rules say an empty or relative value is to be ignored. Taken
// as it was, an empty XDG_DATA_HOME put the save at the filesystem root
// ("/Roll & Crush/"). Such a value is dropped for this process with a note,
// and when HOME is unusable as well the account's home folder stands in, so
// SDL's own fallback ($HOME/.local/share) is what the game gets.
void IgnoreUnusableDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !IsAbsolute(xdg)) {
        Log::InfoF(
            "XDG_DATA_HOME is {}, not an absolute path; it is ignored and the default data folder is used",
            xdg[0] ? "\"" + std::string(xdg) + "\"" : std::string("empty"));
        unsetenv("XDG_DATA_HOME");
    }
    const char* home = std::getenv("HOME");
    if (std::getenv("XDG_DATA_HOME") || IsAbsolute(home))
        return;
    const passwd* account = getpwuid(getuid());
    if (!account || !IsAbsolute(account->pw_dir))
        return;
    const std::string dataHome = std::string(account->pw_dir) + "/.local/share";
    Log::InfoF("HOME is {}, not an absolute path; the data folder goes under the account's home folder {}",
               home ? (home[0] ? "\"" + std::string(home) + "\"" : std::string("empty"))
                    : std::string("unset"),
               account->pw_dir);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
}
#endif

std::string DefaultFolder() {
#ifdef ROLLCRUSH_XDG_DATA_HOME
    IgnoreUnusableDataHome();
#endif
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
