#pragma once

namespace game {

// The kit's own timings, in real seconds (ads do not follow the game's time
// scale). The defaults suit a player; tests shorten them.
struct TarvoSettings {
    // From init until initializedProgress reaches 1.
    float initSeconds = 1.5f;
    // From readiness (and after each shown video) until a rewarded video has loaded.
    float rewardedLoadSeconds = 1.0f;
    // An interstitial's countdown before its close control appears.
    float interstitialCountdownSeconds = 3.0f;
    // Pacing: no interstitial within this time after the previous ad closed
    // (interstitial or rewarded video).
    float interstitialCooldownSeconds = 30.0f;
    // Length of a rewarded video; closing it earlier earns nothing.
    float rewardedSeconds = 5.0f;
    // How long the rate prompt thanks the player before it closes by itself.
    float rateThanksSeconds = 0.8f;
};

} // namespace game
