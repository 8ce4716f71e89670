/*
 * Turns a property of a Transform into a tween by handing a getter and a setter over it to the
 * Tween factories. The lambdas hold a raw pointer to the transform, so every tween built here
 * passes through Targeted, which binds it to the owning GameObject. The property is not read at
 * the call: the getter runs when the tween starts, so that is the moment that fixes the start
 * value. The waypoints of shakes and punches, by contrast, are fixed at the call.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/GameObject.h"

namespace engine::Tweens {
namespace {
// This binding is what ends a tween before its lambdas reach a freed transform, so a new shortcut
// has to go through here too.
Tween Targeted(Tween tween, Transform& transform) {
    return tween.SetTarget(transform.GetGameObject());
}
} // namespace

Tween Move(Transform& transform, const Vec3& end, float duration) {
    // The lambdas outlive this call, so they capture the address by value.
    Transform* t = &transform;
    return Targeted(
        Tween::To([t] { return t->position(); }, [t](const Vec3& v) { t->SetPosition(v); }, end, duration),
        transform);
}

Tween LocalMove(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    return Targeted(Tween::To([t] { return t->localPosition(); },
                              [t](const Vec3& v) { t->SetLocalPosition(v); }, end, duration),
                    transform);
}

Tween LocalMoveX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    auto setX = [t](float x) {
        // Reading the whole vector at each write keeps a y or z that other code set since the last
        // one; a copy captured at the call would put old values back.
        Vec3 p = t->localPosition();
        p.x = x;
        t->SetLocalPosition(p);
    };
    return Targeted(Tween::To([t] { return t->localPosition().x; }, setX, end, duration), transform);
}

// The end is in Euler degrees while getter and setter exchange quaternions. The mode decides how
// the travel is measured: with FastBeyond360, an axis that reads 90 and ends at 450 turns by 360.
Tween Rotate(Transform& transform, const Vec3& end, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Targeted(Tween::ToRotation([t] { return t->rotation(); },
                                      [t](const Quat& q) { t->SetRotation(q); }, end, duration, mode),
                    transform);
}

Tween LocalRotate(Transform& transform, const Vec3& end, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Targeted(Tween::ToRotation([t] { return t->localRotation(); },
                                      [t](const Quat& q) { t->SetLocalRotation(q); }, end, duration, mode),
                    transform);
}

Tween Scale(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    return Targeted(Tween::To([t] { return t->localScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); },
                              end, duration),
                    transform);
}

Tween Scale(Transform& transform, float end, float duration) {
    // The Vec3 selects the other overload; a plain float would call this one again without end.
    return Scale(transform, Vec3(end), duration);
}

Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    // Each write is the start value plus an offset, so moves that other code makes on the local
    // position meanwhile are overwritten.
    Transform* t = &transform;
    return Targeted(Tween::Shake([t] { return t->localPosition(); },
                                 [t](const Vec3& v) { t->SetLocalPosition(v); }, duration, strength, vibrato,
                                 randomness, snapping, fadeOut),
                    transform);
}

Tween ShakeRotation(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    Transform* t = &transform;
    // The getter's Quat makes Shake take its rotation path, with offsets in degrees. The literal
    // false is the snapping argument, so they are not rounded to whole degrees.
    return Targeted(Tween::Shake([t] { return t->localRotation(); },
                                 [t](const Quat& q) { t->SetLocalRotation(q); }, duration, strength, vibrato,
                                 randomness, false, fadeOut),
                    transform);
}

Tween ShakeScale(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                 bool fadeOut) {
    Transform* t = &transform;
    // Strength adds to the scale rather than multiplying it: 0.2 on a scale of 2 stays between 1.8
    // and 2.2.
    return Targeted(Tween::Shake([t] { return t->localScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); },
                                 duration, strength, vibrato, randomness, false, fadeOut),
                    transform);
}

Tween PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Targeted(Tween::Punch([t] { return t->localPosition(); },
                                 [t](const Vec3& v) { t->SetLocalPosition(v); }, punch, duration, vibrato,
                                 elasticity),
                    transform);
}

Tween PunchRotation(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Targeted(Tween::Punch([t] { return t->localRotation(); },
                                 [t](const Quat& q) { t->SetLocalRotation(q); }, punch, duration, vibrato,
                                 elasticity),
                    transform);
}

Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    // A punch of 0.5 on a scale of 1 peaks at 1.5; with vibrato 10, one second and elasticity 1 it
    // then swings back to 0.55.
    return Targeted(Tween::Punch([t] { return t->localScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); },
                                 punch, duration, vibrato, elasticity),
                    transform);
}

} // namespace engine::Tweens
