#include "game/ads/TarvoApp.h"

#include "game/ads/TarvoConfig.h"
#include "game/kit/Tarvo.h"

namespace game {

void TarvoApp::init() {
    TarvoConfig config;
    config.appKey = TarvoConfig::ConfiguredAppKey();
    Tarvo::init(config);
}

} // namespace game
