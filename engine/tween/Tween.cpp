/*
 * Implements the tween handle as an index and a serial that are looked up in TweenManager's pool
 * on each operation. Settings write straight into the slot found and return the same handle even
 * when none is found, so a chain of calls works on a dead tween too. The methods are const because
 * they change the slot and not the handle. Control calls also refuse a tween inside a sequence,
 * and Kill and Complete leave the actual work to TweenManager.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceData.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// The tween a handle names while it is alive, or null.
TweenData* Live(std::uint32_t index, std::uint64_t serial) {
    // The lookup may still find a tween that has died, hence the second test.
    TweenData* t = TweenManager::FindTween(index, serial);
    return t && t->Alive() ? t : nullptr;
}

// Logs and returns true when the caller must give up. `operation` completes the logged sentence
// after "cannot", so it reads "be killed" or "pause".
bool Nested(const TweenData& t, const char* operation) {
    if (t.state != SlotState::Nested)
        return false;
    Log::ErrorF("A tween inside a sequence cannot {} on its own; control the sequence", operation);
    return true;
}
} // namespace

TweenValueKind Tween::RotationKind(RotateMode mode) {
    switch (mode) {
    case RotateMode::Fast:
        return TweenValueKind::EulerShort;
    case RotateMode::FastBeyond360:
        return TweenValueKind::EulerFree;
    case RotateMode::LocalAxisAdd:
        return TweenValueKind::EulerAdd;
    }
    // Reached only by a value outside the enumerators, which is treated as Fast.
    return TweenValueKind::EulerShort;
}

Tween Tween::Make(TweenValueKind kind, std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                  const Vec4& end, float duration) {
    const std::uint32_t index = TweenManager::NewTween();
    TweenData& t = TweenManager::TweenAt(index);
    t.kind = kind;
    t.get = std::move(get);
    t.set = std::move(set);
    t.end = end;
    // A negative duration becomes zero, which TweenData plays as an instant tween.
    t.duration = std::max(0.0f, duration);
    return Tween(index, t.serial);
}

void Tween::BuildShake(float duration, const Vec3& strength, int vibrato, float randomness,
                       bool fadeOut) const {
    if (TweenData* t = Live(_index, _serial))
        t->path.BuildShake(duration, strength, vibrato, randomness, fadeOut);
}

void Tween::BuildPunch(const Vec3& punch, float duration, int vibrato, float elasticity) const {
    if (TweenData* t = Live(_index, _serial))
        t->path.BuildPunch(punch, duration, vibrato, elasticity);
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenData* t = Live(_index, _serial)) {
        t->ease = ease;
        // Without this a curve set earlier would stay in force; the last SetEase call decides.
        t->useCurve = false;
    }
    return *this;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    if (TweenData* t = Live(_index, _serial))
        t->overshoot = overshoot;
    return SetEase(ease);
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
    if (TweenData* t = Live(_index, _serial)) {
        t->curve.CopyFrom(curve);
        t->useCurve = true;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // TweenData compares the delay only until the tween starts, so a later change has no effect.
    if (TweenData* t = Live(_index, _serial))
        t->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenData* t = Live(_index, _serial)) {
        // So -3 becomes -1, 0 becomes 1 and 5 stays 5.
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

Tween Tween::SetTarget(const Object& target) const {
    if (TweenData* t = Live(_index, _serial)) {
        t->hasTarget = true;
        t->target = target.Life();
    }
    return *this;
}

Tween Tween::SetSnapping(bool snapping) const {
    if (TweenData* t = Live(_index, _serial))
        t->snapping = snapping;
    return *this;
}

// There is one slot per event, here and in the setters below: a second call replaces the first
// callback rather than adding to it.
Tween Tween::OnStart(std::function<void()> callback) const {
    if (TweenData* t = Live(_index, _serial))
        t->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenData* t = Live(_index, _serial))
        t->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) const {
    if (TweenData* t = Live(_index, _serial))
        t->onStepComplete = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenData* t = Live(_index, _serial))
        t->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
    if (TweenData* t = Live(_index, _serial))
        t->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    TweenData* t = Live(_index, _serial);
    if (!t || Nested(*t, "be killed"))
        return;
    // KillTween gets no serial, so the Live check has to come first; otherwise an old handle could
    // kill the tween that now occupies the slot.
    TweenManager::KillTween(_index, complete);
}

void Tween::Complete() const {
    TweenData* t = Live(_index, _serial);
    // An endless tween is turned away here because KillTween would stop it, as Kill does.
    if (!t || Nested(*t, "be completed") || t->Infinite())
        return;
    TweenManager::KillTween(_index, true);
}

void Tween::Pause() const {
    TweenData* t = Live(_index, _serial);
    // Position and elapsed delay stay as they are, so Play resumes from the same point.
    if (t && !Nested(*t, "pause"))
        t->paused = true;
}

void Tween::Play() const {
    TweenData* t = Live(_index, _serial);
    if (t && !Nested(*t, "play"))
        t->paused = false;
}

bool Tween::IsActive() const {
    return Live(_index, _serial) != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenData* t = Live(_index, _serial);
    if (!t)
        return false;
    // A nested tween's own paused flag says nothing, since Pause and Play refuse it; `owner` is
    // the pool index of its sequence. A tween still waiting out its delay counts as playing.
    if (t->state == SlotState::Nested)
        return !TweenManager::SequenceAt(t->owner).paused;
    return !t->paused;
}

} // namespace engine
