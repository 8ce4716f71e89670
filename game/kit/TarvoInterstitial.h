#pragma once

#include "engine/scene/Object.h"
#include "game/kit/TarvoOverlay.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// A full-screen interstitial: the ad's picture, a countdown ring in the top
// corner and, once the countdown has run out, the close control that ends it.
class TarvoInterstitial : public TarvoOverlay {
public:
    // Shows an interstitial at `place`; `onClosed` runs when the player closes it.
    static TarvoInterstitial* Show(std::string place, float countdownSeconds,
                                   std::function<void(bool)> onClosed);

    // Seconds until the close control appears (0 once it is offered).
    float remainingSeconds() const;

protected:
    void Build() override;
    void Tick(float seconds) override;

private:
    friend class TarvoOverlay;
    void OfferClose();

    float _countdownSeconds = 0;
    engine::Ref<engine::GameObject> _countdown;
    engine::Ref<engine::Image> _ring;
    engine::Ref<engine::Text> _seconds;
    engine::Ref<engine::GameObject> _close;
};

} // namespace game
