#pragma once

#include "engine/scene/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>

namespace engine {

// Handle of a sequence: tweens, intervals and callbacks placed on one
// timeline that plays as a whole. Each entry has a start time; the
// sequence lasts until the latest end.
//
//   Sequence::Create().Append(grow).Join(fade).AppendInterval(2).Append(tint).OnComplete(done);
//
// Entries are added before the sequence's first update; from then on it is
// locked and further additions are refused with an error. A tween belongs to
// at most one sequence, must not have started yet, and from then on is
// driven by the sequence: it cannot be killed, paused or completed on its
// own. Nested callbacks fire as the playhead passes them, before the
// sequence's own on-update and on-complete; a frame that jumps past a nested
// tween's end still completes it. An ease set on the sequence (default
// Linear) warps the whole timeline, and each tween still applies its own
// ease on top. Handles behave like Tween handles: copies are cheap and an
// ended sequence ignores every call.
class Sequence {
public:
    Sequence() = default;
    // Makes an empty sequence that starts playing at the next update.
    static Sequence Create();

    // --- building (before the first update) ---
    // Places `tween` at the current end (plus the tween's own delay).
    Sequence Append(Tween tween) const;
    // Places `tween` where the last tween or callback was placed, or where the
    // last interval began.
    Sequence Join(Tween tween) const;
    // Places `tween` at `at` seconds.
    Sequence Insert(float at, Tween tween) const;
    // Lengthens the timeline by `seconds` of nothing.
    Sequence AppendInterval(float seconds) const;
    // Callbacks as zero-length entries: at the end, at `at`, or joined.
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float at, std::function<void()> callback) const;
    Sequence JoinCallback(std::function<void()> callback) const;

    // --- settings, as for Tween ---
    Sequence SetEase(Ease ease) const;
    Sequence SetEase(Ease ease, float overshoot) const;
    Sequence SetEase(const AnimationCurve& curve) const;
    Sequence SetDelay(float seconds) const;
    // Loops of the whole timeline; Restart rewinds the nested tweens each
    // time (their on-complete fires again), Yoyo plays it back. Incremental
    // counts as Restart for a sequence.
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Sequence SetTarget(const Object& target) const;
    Sequence OnStart(std::function<void()> callback) const;
    Sequence OnUpdate(std::function<void()> callback) const;
    Sequence OnStepComplete(std::function<void()> callback) const;
    Sequence OnComplete(std::function<void()> callback) const;
    Sequence OnKill(std::function<void()> callback) const;

    // --- control, as for Tween ---
    // Kill(true) jumps to the end: nested tweens end and fire on-complete,
    // callbacks on the timeline do not fire; then on-update and on-complete.
    void Kill(bool complete = false) const;
    void Complete() const;
    void Pause() const;
    void Play() const;
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds of one loop of the timeline as built so far.
    float Duration() const;

    bool operator==(const Sequence& other) const = default;

private:
    Sequence(std::uint32_t index, std::uint64_t serial) : _index(index), _serial(serial) {}
    // Nests `tween` placed at `at`, if both allow it.
    Sequence Place(Tween tween, float at) const;
    Sequence PlaceCallback(float at, std::function<void()> callback) const;

    std::uint32_t _index = 0;
    std::uint64_t _serial = 0;
};

} // namespace engine
