#pragma once

#include "engine/scene/Object.h"
#include "game/kit/TarvoOverlay.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

// The rate-the-app prompt: a dialog on a dimmed screen with five stars and
// a close control. Tapping a star lights the stars up to it, thanks the
// player and closes the dialog shortly after; the close control closes it
// at once without a rating.
class TarvoRatePrompt : public TarvoOverlay {
public:
    static constexpr int STARS = 5;

    // Shows the prompt; `onClosed(rated)` runs when it has closed.
    static TarvoRatePrompt* Show(float thanksSeconds, std::function<void(bool)> onClosed);

    // Star `index` (0 to 4) as a control, or null.
    engine::RectTransform* star(int index) const;
    // Stars given, 0 until the player rates.
    int rating() const { return _rating; }

protected:
    void Build() override;
    void Tick(float seconds) override;

private:
    friend class TarvoOverlay;
    void Rate(int stars);

    float _thanksSeconds = 0;
    int _rating = 0;
    float _closeAt = 0;
    std::vector<engine::Ref<engine::RectTransform>> _stars;
    std::vector<engine::Ref<engine::Image>> _starFaces;
    engine::Ref<engine::Text> _prompt;
};

} // namespace game
