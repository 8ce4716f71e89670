/*
 * Indexes the paste records by colour in a static map, from which lookups are then answered. The
 * map has to be filled before the first lookup; until then a lookup logs an error and gives an
 * empty look.
 */
#include "game/objects/colors/PasteConfigCash.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace game {

void PasteConfigCash::Init() {
    const PasteConfigStorage& storage = PasteConfigStorage::Instance();
    Cash(storage._pasteConfigs,
         engine::Resources::Provenance<PasteConfigStorage>(PasteConfigStorage::RESOURCE_PATH));
}

// Adds to the map without clearing it, so on a second call the colours already present keep their
// first record and are logged as duplicates.
void PasteConfigCash::Cash(const std::vector<PasteConfig>& configs, std::string source) {
    _source = source.empty() ? std::string() : " (" + source + ")";
    for (const PasteConfig& config : configs) {
        if (_pasteConfigs.contains(config.PasteColors)) {
            engine::Log::ErrorF("Key exist {0}{1}", engine::EnumName(config.PasteColors), _source);
            continue;
        }
        _pasteConfigs.emplace(config.PasteColors, config);
    }
}

// Tries the colour itself, then Red, then a static empty config, so the returned reference never
// points at a local.
const PasteConfig& PasteConfigCash::GetConfig(PasteColors color) {
    if (const auto it = _pasteConfigs.find(color); it != _pasteConfigs.end())
        return it->second;
    engine::Log::ErrorF("Key not fount {0}{1}", engine::EnumName(color), _source);
    if (const auto red = _pasteConfigs.find(PasteColors::Red); red != _pasteConfigs.end())
        return red->second;
    // Without Red the lookup has nothing to give; an empty look keeps the tube as it is.
    static const PasteConfig none;
    return none;
}

} // namespace game
