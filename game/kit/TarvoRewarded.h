#pragma once

#include "engine/scene/Object.h"
#include "game/kit/TarvoOverlay.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

// A full-screen rewarded video: the video's picture, a bar that fills while
// it plays and a close control offered from the start. Closing before the
// video has ended reports false; once it has ended the overlay says that
// the reward is earned and closing it reports true.
class TarvoRewarded : public TarvoOverlay {
public:
    // Plays a rewarded video of `lengthSeconds` at `place`; `onClosed(earned)` runs when it is closed.
    static TarvoRewarded* Show(std::string place, float lengthSeconds, std::function<void(bool)> onClosed);

    // True once the video has played to its end.
    bool isWatched() const { return shownSeconds() >= _lengthSeconds; }

protected:
    void Build() override;
    void Tick(float seconds) override;

private:
    friend class TarvoOverlay;
    void ShowEarned();

    float _lengthSeconds = 0;
    bool _earnedShown = false;
    engine::Ref<engine::Image> _bar;
    engine::Ref<engine::Text> _status;
    engine::Ref<engine::Text> _headline;
    engine::Ref<engine::Text> _subline;
    engine::Ref<engine::RectTransform> _star;
    engine::Ref<engine::Image> _closeFace;
    engine::Ref<engine::GameObject> _check;
};

} // namespace game
