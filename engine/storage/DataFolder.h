#pragma once

#include <string>
#include <string_view>

namespace engine {

// The folder where the player's data lives (the storage database, the
// analytics log). It is the `--data-dir` given on the command line, or else
// the platform's per-user folder for "Roll & Crush" that SDL reports. The
// folder is created on first use; when it cannot be created, the problem is
// logged once and Path() is empty, and the game runs from memory. A folder
// that exists but cannot be written is logged once too and keeps its path, so
// the save in it can still be read.
// Static state; main thread only.
class DataFolder {
public:
    // Chooses the folder (the --data-dir); an empty string restores the default.
    static void SetPath(std::string dir);
    // The folder, created if needed, with no trailing separator; empty when unusable.
    static const std::string& Path();
    // True when files can be written in the folder.
    static bool IsWritable();
    // The full path of a file in the folder, or empty when the folder is unusable.
    static std::string File(std::string_view name);
    // Makes the folder's latest writes outlive the process. On disk they
    // already do; in a browser the folder lives in memory and this starts
    // copying its changes to the page's persistent storage (IndexedDB).
    static void Persist();
};

} // namespace engine
