/*
 * Plays two linear rotations in turn as one endless sequence, held from Awake to OnDestroy.
 */
#include "game/widgets/SwayingTitle.h"

#include "engine/tween/TransformTweens.h"

namespace game {
namespace {

constexpr float SWAY_SECONDS = 1.5f;

} // namespace

void SwayingTitle::Awake() {
    engine::Transform& transform = GetTransform();
    // The second leg turns 40 degrees about y, from -200 to -160; both legs make a loop of 3 s.
    _sway = engine::Sequence::Create()
                .Append(engine::Tweens::LocalRotate(transform, engine::Vec3(-10, -200, 0), SWAY_SECONDS)
                            .SetEase(engine::Ease::Linear))
                .Append(engine::Tweens::LocalRotate(transform, engine::Vec3(-10, -160, 0), SWAY_SECONDS)
                            .SetEase(engine::Ease::Linear))
                .SetLoops(-1, engine::LoopType::Restart)
                .SetTarget(GetGameObject());
}

void SwayingTitle::OnDestroy() {
    // The loop has no end of its own, so it is killed here.
    _sway.Kill();
}

} // namespace game
