/*
 * Runs one endless rotation tween from Awake until OnDestroy kills it.
 */
#include "game/widgets/EndlessRotator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void EndlessRotator::Awake() {
    _transform = &GetTransform();
    // A turn of 360 degrees ends in the pose it began with, so restarting the loop shows no jump.
    _tween = engine::Tweens::LocalRotate(*_transform, _turn, _duration, engine::RotateMode::LocalAxisAdd)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart);
}

void EndlessRotator::OnDestroy() {
    _tween.Kill();
}

void EndlessRotator::Describe(engine::TypeBuilder<EndlessRotator>& type) {
    type.Field("_duration", &EndlessRotator::_duration);
}

} // namespace game
