#pragma once

#include <string>

namespace game {

// The start-up configuration a game hands the service kit. The kit knows no
// game: the game fills in its name and its keys (the keys come from the
// game's build configuration and are never written to a log or a file). A new
// one is empty; an empty application key runs the kit offline.
class TarvoConfig {
public:
    // The game's name as the kit's own screens show it ("Enjoying ...?").
    std::string appName;
    // The game's application key for the kit: 7 lower-case letters or digits.
    std::string appKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    // The attribution service's key: 32 upper-case letters or digits.
    std::string attributionApiKey;
};

} // namespace game
