#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
template <typename T> class TypeBuilder;
class Image;
class Text;
} // namespace engine

namespace game {

// The hand hint of the game page: a hand that slides right and back for ever
// over a strip with a short text, telling the player how to start.
class TapAndReleaseAnimator : public engine::Component {
public:
    // The fields that scene data sets.
    static void Describe(engine::TypeBuilder<TapAndReleaseAnimator>& type);
    // Shows or hides the hand, the strip and the text, and runs or stops the hand's loop.
    void Show(bool val);
    // Starts the hand's endless slide (replacing one already running), or stops it.
    void HandAnimation(bool enable);

    void Awake() override;
    void OnDestroy() override;

    // Scene data.
    engine::Image* _hand = nullptr;
    engine::Image* _background = nullptr;
    engine::Text* _text = nullptr;
    // Seconds of each slide.
    float _moveDuration = 1;

private:
    engine::Sequence _SequenceHand;
    float _startXPosition = 0;
};

} // namespace game
