/*
 * Keeps an object's scale swinging between two values by chaining tweens: Grow starts Shrink when
 * it completes, and Shrink starts Grow. A single handle, _pulse, holds whichever half is running,
 * so killing it breaks the whole chain.
 */
#include "game/objects/obstacles/Bouncer.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void Bouncer::Describe(engine::TypeBuilder<Bouncer>& type) {
    type.Field("_BounceRange", &Bouncer::_BounceRange);
    type.Field("BounceTime", &Bouncer::BounceTime);
    type.Field("_isStartBounce", &Bouncer::_isStartBounce);
    type.Field("_EaseIn", &Bouncer::_EaseIn);
    type.Field("_EaseOut", &Bouncer::_EaseOut);
}

void Bouncer::OnEnable() {
    if (_isStartBounce)
        StartBounce();
}

void Bouncer::OnDisable() {
    StopBounce();
}

void Bouncer::StartBounce() {
    _pulse.Kill(false);
    // Sets the low scale outright, since a killed pulse leaves the object at whatever size it had
    // reached.
    GetTransform().SetLocalScale(engine::Vec3(1, 1, 1) * _BounceRange.x);
    Grow();
}

void Bouncer::StopBounce() {
    _pulse.Kill(false);
}

void Bouncer::Grow() {
    engine::Transform& t = GetTransform();
    // The y parts belong to growing and the x parts to shrinking: by default the scale rises from
    // 1 to 1.1 in 1 second and returns in 0.5.
    _pulse = engine::Tween::To([&t] { return t.localScale(); }, [&t](engine::Vec3 s) { t.SetLocalScale(s); },
                               engine::Vec3(1, 1, 1) * _BounceRange.y, BounceTime.y)
                 .SetEase(_EaseIn)
                 .SetTarget(GetGameObject())
                 .OnComplete([this] { Shrink(); });
}

void Bouncer::Shrink() {
    engine::Transform& t = GetTransform();
    _pulse = engine::Tween::To([&t] { return t.localScale(); }, [&t](engine::Vec3 s) { t.SetLocalScale(s); },
                               engine::Vec3(1, 1, 1) * _BounceRange.x, BounceTime.x)
                 .SetEase(_EaseOut)
                 .SetTarget(GetGameObject())
                 .OnComplete([this] { Grow(); });
}

} // namespace game
