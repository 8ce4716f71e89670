#pragma once

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/pool/BaseEffect.h"
#include "game/pool/PoolObjects.h"

#include <concepts>

namespace game {

// Fetches pooled effects: one from the pool by its class, placed under a
// parent, given a play time for this use and optionally started.
class EffectPool {
public:
    // An effect of class T under `parent` at `localPosition`, turned to the
    // world Euler angles `rotation`, activated, and played when `autoPlay`.
    // A `playTime` above 0 replaces the effect's own play time for this use
    // only. Null (and logged) when T has no template.
    template <std::derived_from<BaseEffect> T>
    static T* GetEffect(const engine::Vec3& localPosition, const engine::Vec3& rotation,
                        engine::Transform* parent, float playTime, bool autoPlay) {
        T* effect = PoolObjects::Get<T>(parent);
        if (!effect) {
            engine::Log::Error("Эффект не найден ");
            return nullptr;
        }
        Place(*effect, localPosition, rotation, playTime, autoPlay);
        return effect;
    }

private:
    static void Place(BaseEffect& effect, const engine::Vec3& localPosition, const engine::Vec3& rotation,
                      float playTime, bool autoPlay);
};

} // namespace game
