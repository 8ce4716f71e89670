#include "game/ads/TarvoApp.h"

#include "game/kit/Tarvo.h"
#include "game/kit/TarvoConfig.h"

namespace game {

void TarvoApp::init() {
    TarvoConfig config;
    config.appKey = TarvoConfig::ConfiguredAppKey();
    Tarvo::init(config);
}

} // namespace game
