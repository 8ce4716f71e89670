#include "game/kit/TarvoConfig.h"

// The build passes both keys as compile definitions of the game library
// (CMake cache variables ROLLCRUSH_APP_KEY and ROLLCRUSH_ATTRIBUTION_KEY).
#ifndef ROLLCRUSH_APP_KEY
#define ROLLCRUSH_APP_KEY ""
#endif
#ifndef ROLLCRUSH_ATTRIBUTION_KEY
#define ROLLCRUSH_ATTRIBUTION_KEY ""
#endif

namespace game {

TarvoConfig::TarvoConfig() : attributionApiKey(ConfiguredAttributionKey()) {}

const char* TarvoConfig::ConfiguredAppKey() {
    return ROLLCRUSH_APP_KEY;
}

const char* TarvoConfig::ConfiguredAttributionKey() {
    return ROLLCRUSH_ATTRIBUTION_KEY;
}

} // namespace game
