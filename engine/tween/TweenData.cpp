/*
 * Computes a tween's value and moves it through its delay, loops and callbacks. Startup reads the
 * start value and derives the change from it, and Apply turns a loop and a time into one write
 * through the setter. Advance plays by elapsed time and finishes the tween itself, while Seek,
 * Rewind and JumpToEnd place it at a given point. What `start` and `change` hold depends on the
 * kind, so Startup and Apply must agree case by case. A callback may queue a kill, which Advance
 * and its helpers check before going on.
 */
#include "engine/tween/TweenData.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Quat ToQuat(const Vec4& v) {
    // The constructor takes w first, while the Vec4 carries it last.
    return Quat(v.w, v.x, v.y, v.z);
}

// Axis and angle (radians) of the short rotation from `a` to `b`.
Vec4 ShortRotation(const Quat& a, const Quat& b) {
    // Gives d * a = b, so Apply has to multiply the turn on the left of the start.
    Quat d = b * glm::inverse(a);
    // q and -q are the same rotation, but a negative w means more than half a turn: -0.5 would
    // give 240 degrees, and flipped it gives 120.
    if (d.w < 0)
        d = -d;
    // Rounding can push w just past 1, where acos returns NaN.
    const float w = math::Clamp(d.w, -1.0f, 1.0f);
    const float angle = 2.0f * std::acos(w);
    const Vec3 axis(d.x, d.y, d.z);
    const float len = glm::length(axis);
    // Nearly equal rotations leave no axis to normalise, so an arbitrary one with a zero angle
    // stands in.
    return len > 1e-7f ? Vec4(axis / len, angle) : Vec4(0, 0, 1, 0);
}
} // namespace

void TweenData::Startup() {
    started = true;
    const Vec4 current = get();
    start = current;
    switch (kind) {
    case TweenValueKind::FloatValue:
    case TweenValueKind::IntValue:
    case TweenValueKind::Vec2Value:
    case TweenValueKind::Vec3Value:
    case TweenValueKind::Vec4Value:
        change = end - start;
        break;
    case TweenValueKind::QuatValue:
        change = ShortRotation(ToQuat(start), ToQuat(end));
        break;
    case TweenValueKind::EulerShort:
    case TweenValueKind::EulerFree: {
        // Interpolated in Euler angles from the rotation's own reading.
        const Vec3 from = math::ToEuler(ToQuat(current));
        // From here `start` holds Euler degrees instead of a quaternion, which is how Apply reads
        // it for these two kinds.
        start = Vec4(from, 0);
        for (int i = 0; i < 3; ++i)
            change[i] =
                kind == TweenValueKind::EulerShort ? math::DeltaAngle(from[i], end[i]) : end[i] - from[i];
        change.w = 0;
        break;
    }
    case TweenValueKind::EulerAdd:
        // `start` stays a quaternion and `end` is already the turn to add, in degrees.
        change = end;
        break;
    case TweenValueKind::PathVector:
    case TweenValueKind::PathRotation:
        break;
    }
}

void TweenData::Apply(int loop, float time) {
    // Zero duration counts as the end of the loop, which also avoids dividing by it.
    float t = duration > 0 ? math::Clamp01(time / duration) : 1.0f;
    // Mirrored before easing, so a reversed loop retraces the forward one: a quarter of the way
    // in, t is 0.75.
    if (Reversed(loop))
        t = 1.0f - t;

    if (kind == TweenValueKind::PathVector || kind == TweenValueKind::PathRotation) {
        // Shakes and punches follow their own segments whatever ease is set.
        const Vec3 offset = path.OffsetAt(t * path.duration());
        // Writes the value read at startup untouched, so neither snapping nor rounding shifts
        // where the path ends.
        if (t >= 1.0f && !Reversed(loop)) {
            set(start);
            return;
        }
        if (kind == TweenValueKind::PathVector) {
            Vec3 v = Vec3(start) + offset;
            if (snapping)
                v = glm::round(v);
            set(Vec4(v, 0));
        } else {
            const Vec3 degrees = snapping ? glm::round(offset) : offset;
            // Multiplying on the right applies the offset about the value's own axes.
            const Quat q = ToQuat(start) * math::Euler(degrees);
            set(Vec4(q.x, q.y, q.z, q.w));
        }
        return;
    }

    const float e = Eased(t);
    // Incremental loops continue from the previous end: in loop 2 at e = 0.5, f is 2.5, so start
    // 10 with change 4 gives 20.
    const float f = (loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f) + e;
    switch (kind) {
    case TweenValueKind::FloatValue:
    case TweenValueKind::IntValue:
    case TweenValueKind::Vec2Value:
    case TweenValueKind::Vec3Value:
    case TweenValueKind::Vec4Value:
        // The exact end at f = 1, where start + change may round off it.
        set(snapping ? glm::round(f == 1.0f ? end : start + change * f)
                     : (f == 1.0f ? end : start + change * f));
        break;
    case TweenValueKind::QuatValue: {
        if (f == 1.0f) {
            set(end);
            break;
        }
        const Quat q = glm::angleAxis(change.w * f, Vec3(change)) * ToQuat(start);
        set(Vec4(q.x, q.y, q.z, q.w));
        break;
    }
    case TweenValueKind::EulerShort:
    case TweenValueKind::EulerFree: {
        const Quat q = math::Euler(Vec3(start) + Vec3(change) * f);
        set(Vec4(q.x, q.y, q.z, q.w));
        break;
    }
    case TweenValueKind::EulerAdd: {
        const Quat q = ToQuat(start) * math::Euler(Vec3(change) * f);
        set(Vec4(q.x, q.y, q.z, q.w));
        break;
    }
    case TweenValueKind::PathVector:
    case TweenValueKind::PathRotation:
        break;
    }
}

void TweenData::Advance(float dt) {
    if (!started) {
        delayElapsed += dt;
        if (delayElapsed < delay)
            return;
        // The part of this frame left after the delay plays at once.
        dt = delayElapsed - delay;
        Startup();
        FireCallback(onStart);
        if (killPending)
            return;
    }
    // Must come before the loop below, which would not end if it subtracted a zero duration.
    if (duration <= 0) {
        AdvanceInstant();
        return;
    }
    position += dt;
    // A long frame ends each loop it crosses. With duration 0.5, three loops and 1.2 seconds,
    // on-step-complete fires twice, then loop 2 is applied at 0.2 with a single on-update.
    while (position >= duration) {
        if (!Infinite() && loopIndex >= LastLoop()) {
            Finish();
            return;
        }
        Apply(loopIndex, duration);
        FireCallback(onStepComplete);
        if (killPending)
            return;
        position -= duration;
        ++loopIndex;
    }
    Apply(loopIndex, position);
    FireCallback(onUpdate);
}

void TweenData::AdvanceInstant() {
    if (!Infinite()) {
        // Skips straight to the last loop, so on-step-complete fires once however many loops were
        // set.
        loopIndex = LastLoop();
        Finish();
        return;
    }
    // Looping forever without duration: one loop per update, never a hang.
    Apply(loopIndex, 0);
    FireCallback(onUpdate);
    if (killPending)
        return;
    FireCallback(onStepComplete);
    ++loopIndex;
}

void TweenData::Finish() {
    position = duration;
    Apply(loopIndex, duration);
    FireCallback(onUpdate);
    if (killPending)
        return;
    FireCallback(onStepComplete);
    if (killPending)
        return;
    // Set before on-complete runs, and not reached if an earlier callback queued a kill.
    completed = true;
    FireCallback(onComplete);
}

void TweenData::Seek(float time, bool forward) {
    const bool first = !started;
    if (first) {
        Startup();
        FireCallback(onStart);
    }
    time = std::clamp(time, 0.0f, Span());
    // A repeated time writes nothing and fires no on-update. The first seek passes even at time 0,
    // so the start value gets applied.
    if (!first && time == localTime)
        return;
    const int last = LastLoop();
    // The cap keeps the very end inside the last loop: duration 0.5, three loops and time 1.5 give
    // loop 2 at position 0.5, not a fourth loop at 0.
    const int loop = duration > 0 ? std::min(static_cast<int>(time / duration), last) : last;
    // Going forward, each loop passed is written at its end and reported; going backward skips
    // them silently.
    if (forward) {
        while (loopIndex < loop) {
            Apply(loopIndex, duration);
            FireCallback(onStepComplete);
            ++loopIndex;
        }
    }
    loopIndex = loop;
    position = duration > 0 ? time - static_cast<float>(loop) * duration : 0.0f;
    localTime = time;
    Apply(loopIndex, position);
    FireCallback(onUpdate);
}

void TweenData::Rewind() {
    // Before startup there is no start value to write back. A started tween keeps the one it read,
    // so replaying neither reads the getter nor fires on-start again.
    if (!started)
        return;
    loopIndex = 0;
    position = 0;
    localTime = 0;
    Apply(0, 0);
}

void TweenData::JumpToEnd() {
    // Apply needs `start` and `change`; on-start is not fired on this route, nor is
    // on-step-complete.
    if (!started)
        Startup();
    loopIndex = LastLoop();
    position = duration;
    localTime = Span();
    Apply(loopIndex, duration);
    FireCallback(onUpdate);
    completed = true;
    FireCallback(onComplete);
}

void TweenData::Recycle() {
    RecyclePlayable();
    kind = TweenValueKind::FloatValue;
    duration = 0;
    // Clearing the functions also destroys what their lambdas captured. `path` keeps its old
    // waypoints, which Shake and Punch rebuild right after making a tween.
    get = nullptr;
    set = nullptr;
    end = start = change = Vec4(0);
    snapping = false;
    owner = 0;
    localTime = 0;
}

} // namespace engine
