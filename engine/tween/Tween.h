#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TweenValue.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// The value type a shake or punch drives: as named, else what the getter returns.
template <typename Value, typename G>
using PathValueOf = std::conditional_t<std::is_void_v<Value>, std::decay_t<std::invoke_result_t<G>>, Value>;

// What a shake or punch can drive: a position-like Vec3 or a rotation.
template <typename V>
concept PathValue = std::same_as<V, Vec3> || std::same_as<V, Quat>;
template <typename S, typename V>
concept PathSetter = PathValue<V> && std::invocable<S, V>;

// Handle of one tween: a value moved from wherever it is when the tween
// starts to an end value over a duration, through a getter and a setter.
// Made by the factories below and configured fluently before it starts:
//
//   Tween::To(getter, setter, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);
//
// The tween lives in TweenManager's pool and plays by itself; the handle is
// a small value that may be copied, kept or dropped. Once the tween has been
// killed or has completed, every operation on its handles does nothing and
// IsActive() is false. A default-made handle names no tween.
//
// Defaults: ease OutQuad with overshoot 1.70158, no delay, one loop. The
// start value is read from the getter on the first update after the delay,
// so tweens chained on one property start where the previous one ended.
// Callbacks: on-start (after the delay), on-update (each update that moved
// the value), on-step-complete (each loop), on-complete (after the last
// loop), on-kill (whenever it dies, also after completing).
class Tween {
public:
    Tween() = default;

    // A tween of any TweenValue type from the getter's value to `end`.
    template <TweenValue T, std::invocable G, std::invocable<T> S>
    requires std::convertible_to<std::invoke_result_t<G>, T>
    static Tween To(G getter, S setter, T end, float duration) {
        return Make(
            KindOf<T>(), [g = std::move(getter)]() -> Vec4 { return PackValue<T>(static_cast<T>(g())); },
            [s = std::move(setter)](const Vec4& v) { s(UnpackValue<T>(v)); }, PackValue<T>(end), duration);
    }

    // A rotation tween to Euler angles `end` (degrees) in the given mode.
    template <std::invocable G, std::invocable<Quat> S>
    static Tween ToRotation(G getter, S setter, const Vec3& end, float duration,
                            RotateMode mode = RotateMode::Fast) {
        return Make(RotationKind(mode), WrapGetter<Quat>(std::move(getter)),
                    WrapSetter<Quat>(std::move(setter)), Vec4(end, 0), duration);
    }

    // Shakes a Vec3 value, or a rotation by Euler offsets (the getter returns
    // a Quat), about its value at start-up and ends exactly on it. Strength is
    // per axis (degrees for a rotation); randomness in degrees; snapping
    // rounds to whole units. Ignores the ease: its segments are linear. The
    // value type may be named (`Tween::Shake<Vec3>(...)`) or left to the getter.
    template <typename Value = void, std::invocable G, typename S>
    requires PathSetter<S, PathValueOf<Value, G>>
    static Tween Shake(G getter, S setter, float duration, const Vec3& strength, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true) {
        Tween t = MakePath<PathValueOf<Value, G>>(std::move(getter), std::move(setter), duration);
        t.BuildShake(duration, strength, vibrato, randomness, fadeOut);
        return t.SetSnapping(snapping);
    }

    // Punches a Vec3 value (or a rotation by Euler offsets) along `punch` and
    // lets it spring back to where it started. Ignores the ease: each of its
    // segments eases OutQuad.
    template <typename Value = void, std::invocable G, typename S>
    requires PathSetter<S, PathValueOf<Value, G>>
    static Tween Punch(G getter, S setter, const Vec3& punch, float duration, int vibrato = 10,
                       float elasticity = 1) {
        Tween t = MakePath<PathValueOf<Value, G>>(std::move(getter), std::move(setter), duration);
        t.BuildPunch(punch, duration, vibrato, elasticity);
        return t;
    }

    // --- settings, meant before the tween starts; each returns the handle ---
    // Sets the ease and keeps the current overshoot.
    Tween SetEase(Ease ease) const;
    Tween SetEase(Ease ease, float overshoot) const;
    // Eases by a curve given as data instead.
    Tween SetEase(const AnimationCurve& curve) const;
    // Seconds to wait before starting (and reading the start value).
    Tween SetDelay(float seconds) const;
    // Number of loops, -1 for ever (0 counts as 1).
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Binds the tween to an object: when the object is freed the tween is
    // killed at its next update (on-kill, no on-complete) without touching it.
    Tween SetTarget(const Object& target) const;
    // Rounds every written value to whole units (not for rotations by angle).
    Tween SetSnapping(bool snapping) const;
    Tween OnStart(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnStepComplete(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;
    Tween OnKill(std::function<void()> callback) const;

    // --- control ---
    // Stops the tween. Without `complete` values stay where they are and only
    // on-kill fires; with it the tween first jumps to its end (loops counted
    // as done) and fires on-update and on-complete, unless it loops for ever.
    // From inside one of its own callbacks the kill happens once the update
    // is done with the tween. Tweens inside a sequence die with it alone.
    void Kill(bool complete = false) const;
    // Jumps to the end, fires on-update and on-complete, then kills. A tween
    // that loops for ever cannot be completed and keeps playing.
    void Complete() const;
    // Pauses and resumes where it was.
    void Pause() const;
    void Play() const;
    // Not yet killed or completed.
    bool IsActive() const;
    // Active and not paused (for a nested tween: its sequence is playing).
    bool IsPlaying() const;
    bool operator==(const Tween& other) const = default;

private:
    friend class Sequence;
    Tween(std::uint32_t index, std::uint64_t serial) : _index(index), _serial(serial) {}

    template <typename T, typename G> static std::function<Vec4()> WrapGetter(G getter) {
        return [g = std::move(getter)]() -> Vec4 { return PackValue<T>(static_cast<T>(g())); };
    }
    template <typename T, typename S> static std::function<void(const Vec4&)> WrapSetter(S setter) {
        return [s = std::move(setter)](const Vec4& v) { s(UnpackValue<T>(v)); };
    }
    template <typename V, typename G, typename S> static Tween MakePath(G getter, S setter, float duration) {
        return Make(std::same_as<V, Vec3> ? TweenValueKind::PathVector : TweenValueKind::PathRotation,
                    WrapGetter<V>(std::move(getter)), WrapSetter<V>(std::move(setter)), Vec4(0), duration);
    }

    static TweenValueKind RotationKind(RotateMode mode);
    static Tween Make(TweenValueKind kind, std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                      const Vec4& end, float duration);
    void BuildShake(float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) const;
    void BuildPunch(const Vec3& punch, float duration, int vibrato, float elasticity) const;

    std::uint32_t _index = 0;
    std::uint64_t _serial = 0;
};

} // namespace engine
