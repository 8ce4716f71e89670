#include "game/ads/TarvoApp.h"

#include "game/common/GameInfo.h"
#include "game/kit/Tarvo.h"

// The build passes both keys as compile definitions of the game library
// (CMake cache variables ROLLCRUSH_APP_KEY and ROLLCRUSH_ATTRIBUTION_KEY).
#ifndef ROLLCRUSH_APP_KEY
#define ROLLCRUSH_APP_KEY ""
#endif
#ifndef ROLLCRUSH_ATTRIBUTION_KEY
#define ROLLCRUSH_ATTRIBUTION_KEY ""
#endif

namespace game {

void TarvoApp::init() {
    Tarvo::init(Config());
}

TarvoConfig TarvoApp::Config() {
    TarvoConfig config;
    config.appName = GameInfo::DisplayName();
    config.appKey = ConfiguredAppKey();
    config.attributionApiKey = ConfiguredAttributionKey();
    return config;
}

const char* TarvoApp::ConfiguredAppKey() {
    return ROLLCRUSH_APP_KEY;
}

const char* TarvoApp::ConfiguredAttributionKey() {
    return ROLLCRUSH_ATTRIBUTION_KEY;
}

} // namespace game
