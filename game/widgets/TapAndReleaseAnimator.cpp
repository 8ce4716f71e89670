/*
 * Shows a hint made of a hand, a background and a text, each optional, and slides the hand to and
 * fro while it is shown. Awake records the hand's resting x, which the loop uses for its way back;
 * Show switches the parts and starts or kills the loop.
 */
#include "game/widgets/TapAndReleaseAnimator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr float PAUSE_SECONDS = 0.1f;
constexpr float HAND_FAR_X = 590;
constexpr float HAND_BACK_OFFSET = 10;

} // namespace

void TapAndReleaseAnimator::Awake() {
    // Has to be read before a loop moves the hand, or the return point would be taken from the
    // middle of a slide.
    if (_hand)
        _startXPosition = _hand->GetTransform().localPosition().x;
}

void TapAndReleaseAnimator::Show(bool val) {
    if (_hand)
        _hand->SetEnabled(val);
    if (_background)
        _background->SetEnabled(val);
    if (_text)
        _text->SetEnabled(val);
    HandAnimation(val);
}

void TapAndReleaseAnimator::HandAnimation(bool enable) {
    // Two loops on the same hand would fight over its position and the older
    // one would never end, so a new start replaces the old loop.
    _SequenceHand.Kill();
    if (!enable || !_hand)
        return;
    engine::Transform& hand = _hand->GetTransform();
    // With _moveDuration 0.5 a loop lasts 0.1 + 0.5 + 0.1 + 0.5 = 1.2 s. A hand resting at x = 100
    // slides to 590 and comes back to 110.
    _SequenceHand =
        engine::Sequence::Create()
            .AppendInterval(PAUSE_SECONDS)
            .Append(engine::Tweens::LocalMoveX(hand, HAND_FAR_X, _moveDuration))
            .AppendInterval(PAUSE_SECONDS)
            .Append(engine::Tweens::LocalMoveX(hand, _startXPosition + HAND_BACK_OFFSET, _moveDuration))
            .SetLoops(-1, engine::LoopType::Restart)
            .SetEase(engine::Ease::Linear)
            .SetTarget(*this);
}

void TapAndReleaseAnimator::OnDestroy() {
    _SequenceHand.Kill();
}

void TapAndReleaseAnimator::Describe(engine::TypeBuilder<TapAndReleaseAnimator>& type) {
    type.Field("_hand", &TapAndReleaseAnimator::_hand)
        .Field("_background", &TapAndReleaseAnimator::_background)
        .Field("_text", &TapAndReleaseAnimator::_text)
        .Field("_moveDuration", &TapAndReleaseAnimator::_moveDuration);
}

} // namespace game
