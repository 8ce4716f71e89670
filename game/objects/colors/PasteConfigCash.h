#pragma once

#include "engine/core/Reset.h"
#include "game/objects/colors/PasteConfigStorage.h"

#include <map>
#include <string>

namespace game {

// The toothpaste looks by colour, built once at start-up from the storage
// asset. Process-wide; a tube asks it for the look of the colour it drew.
class PasteConfigCash {
public:
    // Builds the map; a colour listed twice logs "Key exist {0}" (and where the
    // storage came from) and keeps the first.
    static void Init();
    // Builds the map from the given records (Init uses the storage asset's).
    // `source` says where they came from; the cache's messages end with it.
    static void Cash(const std::vector<PasteConfig>& configs, std::string source = {});
    // The look of a colour; a missing one logs "Key not fount {0}" (and where
    // the storage came from: a missing or malformed file says so) and gives
    // Red's, or an empty look when Red is missing too.
    static const PasteConfig& GetConfig(PasteColors color);

    static const std::map<PasteColors, PasteConfig>& PasteConfigs() { return _pasteConfigs; }

private:
    static inline std::map<PasteColors, PasteConfig> _pasteConfigs;
    static inline std::string _source;
    static inline engine::ResetHook _reset{[] {
        _pasteConfigs.clear();
        _source.clear();
    }};
};

} // namespace game
