#pragma once

#include <string>

namespace game {

// The start-up configuration the game hands the service kit. A new one has
// the ad unit ids and the application key empty and the attribution key set
// to the key supplied with the build settings; the game then sets the
// application key. Both keys come from the build configuration only and are
// never written to a log or a file.
class TarvoConfig {
public:
    TarvoConfig();

    // The game's application key for the kit: 7 lower-case letters or digits.
    std::string appKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    // The attribution service's key: 32 upper-case letters or digits.
    std::string attributionApiKey;

    // The keys supplied with the build settings (empty unless configured).
    static const char* ConfiguredAppKey();
    static const char* ConfiguredAttributionKey();
};

} // namespace game
