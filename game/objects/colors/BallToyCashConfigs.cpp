/*
 * Copies the stored ball configs into a map keyed by colour, then answers lookups from it, falling
 * back to Red and then to an empty config. Init has to run before lookups can find anything.
 */
#include "game/objects/colors/BallToyCashConfigs.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace game {

void BallToyCashConfigs::Init() {
    const BallToyStorage& storage = BallToyStorage::Instance();
    Cash(storage._ballToyConfigs,
         engine::Resources::Provenance<BallToyStorage>(BallToyStorage::RESOURCE_PATH));
}

void BallToyCashConfigs::Cash(const std::vector<BallToyConfig>& configs, std::string source) {
    // The suffix for log messages: "balls" becomes " (balls)", and an empty source adds nothing.
    _source = source.empty() ? std::string() : " (" + source + ")";
    for (const BallToyConfig& config : configs) {
        // The first config of a colour wins. The map is not cleared, so caching the same list
        // twice logs every entry as a duplicate.
        if (_ballToyConfigs.contains(config.BallToyColor)) {
            engine::Log::ErrorF("Key exist {0}{1}", engine::EnumName(config.BallToyColor), _source);
            continue;
        }
        _ballToyConfigs.emplace(config.BallToyColor, config);
    }
}

const BallToyConfig& BallToyCashConfigs::GetConfig(BallToyColor color) {
    if (const auto it = _ballToyConfigs.find(color); it != _ballToyConfigs.end())
        return it->second;
    engine::Log::ErrorF("Key not fount {0}{1}", engine::EnumName(color), _source);
    if (const auto red = _ballToyConfigs.find(BallToyColor::Red); red != _ballToyConfigs.end())
        return red->second;
    // Without Red the lookup has nothing to give; an empty look keeps the ball as it is.
    static const BallToyConfig none;
    // Static because the caller receives a reference that must outlive this call.
    return none;
}

} // namespace game
