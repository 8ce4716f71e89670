/*
 * Sets up a fetched effect in the order its return wait depends on.
 */
#include "game/pool/EffectPool.h"

namespace game {

void EffectPool::Place(BaseEffect& effect, const engine::Vec3& localPosition, const engine::Vec3& rotation,
                       float playTime, bool autoPlay) {
    engine::Transform& t = effect.GetTransform();
    t.SetLocalPosition(localPosition);
    t.SetEulerAngles(rotation);
    // Both 0 and -1 keep the effect's own time.
    if (playTime > 0)
        effect.SetDelay(playTime);
    // Activation precedes PlayEffect because the return wait starts only on an active object.
    effect.GetGameObject().SetActive(true);
    if (autoPlay)
        effect.PlayEffect();
}

} // namespace game
