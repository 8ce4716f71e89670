/*
 * Plays a sequence's timeline. Advance() uses up the delay, locks the entries, then turns elapsed
 * time into loops and a playhead position; DriveTo() moves the playhead and visits the entries in
 * the order it meets them, and Visit() seeks tweens and fires callbacks. Entries name their tweens
 * by pool index, and those tweens move only when driven from here. Callbacks may queue a kill of
 * this sequence, so the playing path checks killPending after them and stops. JumpToEnd() is a
 * separate path that skips the timeline's callbacks.
 */
#include "engine/tween/SequenceData.h"

#include "engine/tween/TweenData.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// Lies before time 0, so that a callback placed at 0 is still passed by the first move.
constexpr float BEFORE_START = -std::numeric_limits<float>::infinity();

// Insertion sort: the lists are short and this never allocates.
template <typename Less> void SortIndices(std::vector<std::uint16_t>& v, Less less) {
    for (std::size_t i = 1; i < v.size(); ++i) {
        const std::uint16_t x = v[i];
        std::size_t j = i;
        for (; j > 0 && less(x, v[j - 1]); --j)
            v[j] = v[j - 1];
        v[j] = x;
    }
}
} // namespace

SequenceData::SequenceData() {
    entries.reserve(RESERVED_ENTRIES);
    _byStart.reserve(RESERVED_ENTRIES);
    _visit.reserve(RESERVED_ENTRIES);
}

// Placed at 1 with a delay of 0.5 and a span of 2, the entry runs from 1.5 to 3.5, while
// lastPlacement stays 1.
void SequenceData::AddTween(std::uint32_t index, const TweenData& tween, float at) {
    Entry entry;
    entry.tween = index;
    entry.start = at + tween.delay;
    entry.end = entry.start + tween.Span();
    duration = std::max(duration, entry.end);
    lastPlacement = at;
    entries.push_back(std::move(entry));
}

void SequenceData::AddCallback(float at, std::function<void()> callback) {
    Entry entry;
    entry.isCallback = true;
    entry.start = entry.end = at;
    entry.callback = std::move(callback);
    duration = std::max(duration, at);
    lastPlacement = at;
    entries.push_back(std::move(entry));
}

// With a duration of 3, an interval of 2 gives a duration of 5 and leaves lastPlacement at 3,
// where the interval began.
void SequenceData::AddInterval(float seconds) {
    lastPlacement = duration;
    duration += std::max(0.0f, seconds);
}

// Fixes the entry list for good: the lists hold indices into it. Setting started before on-start
// fires means that callback cannot add entries either.
void SequenceData::Lock() {
    started = true;
    playhead = BEFORE_START;
    const std::size_t n = entries.size();
    _byStart.resize(n);
    _visit.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        _byStart[i] = static_cast<std::uint16_t>(i);
    SortIndices(_byStart, [this](std::uint16_t a, std::uint16_t b) {
        return entries[a].start < entries[b].start || (entries[a].start == entries[b].start && a < b);
    });
}

// Time is mirrored before easing, so a backward leg retraces the forward one. At 1 s of 4 on a
// reversed linear loop, t = 0.25 becomes 0.75 and the playhead is at 3. An overshooting ease can
// put it outside the timeline.
float SequenceData::PlayheadAt(int loop, float time) const {
    float t = duration > 0 ? math::Clamp01(time / duration) : 1.0f;
    if (Reversed(loop))
        t = 1.0f - t;
    return duration * Eased(t);
}

void SequenceData::Advance(float dt) {
    if (!started) {
        delayElapsed += dt;
        if (delayElapsed < delay)
            return;
        // Only the time beyond the delay goes to the timeline: with a delay of 0.5 and steps of
        // 0.3, the second step passes on 0.1.
        dt = delayElapsed - delay;
        Lock();
        FireCallback(onStart);
        if (killPending)
            return;
    }
    // An empty timeline must not reach the loop below, where subtracting a duration of 0 would
    // never end it.
    if (duration <= 0) {
        // All loops at once, or one per update when looping forever.
        do {
            if (EndLoop())
                return;
        } while (!Infinite());
        FireCallback(onUpdate);
        return;
    }
    position += dt;
    // A long frame can end several loops: with a duration of 2, position 4.5 ends two and leaves
    // 0.5 in the third.
    while (position >= duration) {
        if (EndLoop())
            return;
        position -= duration;
    }
    DriveTo(PlayheadAt(loopIndex, position));
    if (killPending)
        return;
    FireCallback(onUpdate);
}

// Returns true when Advance() must stop, either for a queued kill or because the last loop is
// complete. On-update fires here only for the last loop; otherwise Advance() fires it once, after
// all loops of the frame.
bool SequenceData::EndLoop() {
    DriveTo(PlayheadAt(loopIndex, duration));
    if (killPending)
        return true;
    if (!Infinite() && loopIndex >= LastLoop()) {
        position = duration;
        FireCallback(onUpdate);
        if (killPending)
            return true;
        FireCallback(onStepComplete);
        if (killPending)
            return true;
        completed = true;
        FireCallback(onComplete);
        return true;
    }
    FireCallback(onStepComplete);
    if (killPending)
        return true;
    // Wrap() looks at the loop about to begin, so the index moves first.
    ++loopIndex;
    Wrap();
    return false;
}

void SequenceData::Wrap() {
    if (loopType == LoopType::Yoyo) {
        // The playhead turns round where it is. A leg played backwards starts
        // with every tween at its end, which must not count as completing it.
        const bool backwards = Reversed(loopIndex);
        for (Entry& e : entries)
            e.done = backwards;
        return;
    }
    for (Entry& e : entries)
        e.done = false;
    // A restart puts every nested tween back to its start, the latest first so
    // that tweens chained on one property end at the first one's start.
    for (auto it = _byStart.rbegin(); it != _byStart.rend(); ++it) {
        Entry& e = entries[*it];
        if (!e.isCallback && !e.dead && !DropIfGone(e))
            TweenManager::TweenAt(e.tween).Rewind();
    }
    // Lets callbacks at time 0 fire again in the new loop.
    playhead = BEFORE_START;
}

// Sorting by meeting time keeps events in timeline order. In a move from 0 to 1.2, a callback at
// 0.5 fires before the on-complete of a tween running from 0 to 1, although the tween starts
// earlier.
void SequenceData::DriveTo(float to) {
    const float from = playhead;
    const bool forward = to >= from;
    // The moment the playhead meets each entry: a callback at its time, a
    // tween at its end when this move completes it, otherwise at its start.
    auto meets = [&](std::uint16_t i) {
        const Entry& e = entries[i];
        if (e.isCallback)
            return e.start;
        if (forward)
            return !e.done && to >= e.end ? e.end : e.start;
        return to < e.start ? e.start : e.end;
    };
    std::copy(_byStart.begin(), _byStart.end(), _visit.begin());
    if (forward)
        SortIndices(_visit, [&](std::uint16_t a, std::uint16_t b) {
            const float ka = meets(a), kb = meets(b);
            return ka < kb || (ka == kb && a < b);
        });
    else
        SortIndices(_visit, [&](std::uint16_t a, std::uint16_t b) {
            const float ka = meets(a), kb = meets(b);
            return ka > kb || (ka == kb && a > b);
        });
    for (std::uint16_t i : _visit) {
        Visit(entries[i], from, to, forward);
        if (killPending)
            return;
    }
    playhead = to;
}

void SequenceData::Visit(Entry& e, float from, float to, bool forward) {
    if (e.isCallback) {
        // The side the playhead comes from is excluded, so a callback at 2 fires on the move from
        // 1.5 to 2 but not again on the move from 2 to 2.5.
        const bool passed = forward ? (from < e.start && e.start <= to) : (to <= e.start && e.start < from);
        if (passed)
            FireCallback(e.callback);
        return;
    }
    if (e.dead || DropIfGone(e))
        return;
    TweenData& t = TweenManager::TweenAt(e.tween);
    // Going back never completes a tween, and one that has not started has nothing to undo.
    if (!forward) {
        if (t.started)
            t.Seek(to - e.start, false);
        return;
    }
    if (to < e.start)
        return;
    t.Seek(to - e.start, true);
    // The done flag limits completion to once per loop, even if an overshooting ease carries the
    // playhead past the end twice.
    if (!e.done && to >= e.end) {
        e.done = true;
        FireCallback(t.onStepComplete);
        t.completed = true;
        FireCallback(t.onComplete);
    }
}

// Call only for tween entries that are not dead, since the slot of a killed tween may be reused.
// The dead mark also keeps KillNested() from killing it again.
bool SequenceData::DropIfGone(Entry& e) {
    if (!TweenManager::TweenAt(e.tween).TargetGone())
        return false;
    // Only this tween goes; the rest of the timeline plays on.
    e.dead = true;
    TweenManager::KillTween(e.tween, false);
    return true;
}

// Also works during the delay, without firing on-start. The end is that of the last loop: two
// linear yoyo loops finish at playhead 0. Going by start time lets the later of two tweens on one
// property have the last word.
void SequenceData::JumpToEnd() {
    if (!started)
        Lock();
    loopIndex = LastLoop();
    position = duration;
    const float to = PlayheadAt(loopIndex, duration);
    for (std::uint16_t i : _byStart) {
        Entry& e = entries[i];
        if (e.isCallback || e.dead || DropIfGone(e))
            continue;
        TweenData& t = TweenManager::TweenAt(e.tween);
        if (!t.started)
            t.Startup();
        t.Seek(to - e.start, false);
        // Tweens that already completed in this loop do not fire on-complete again.
        if (!e.done) {
            e.done = true;
            t.completed = true;
            FireCallback(t.onComplete);
        }
    }
    playhead = to;
    completed = true;
    FireCallback(onUpdate);
    FireCallback(onComplete);
}

// Must come before Recycle(), which forgets the entries without killing their tweens.
void SequenceData::KillNested() {
    for (Entry& e : entries) {
        if (e.isCallback || e.dead)
            continue;
        e.dead = true;
        TweenManager::KillTween(e.tween, false);
    }
}

// Clearing keeps the vectors' capacity for the next occupant but destroys the stored callbacks and
// what they captured.
void SequenceData::Recycle() {
    RecyclePlayable();
    entries.clear();
    duration = 0;
    lastPlacement = 0;
    playhead = 0;
    _byStart.clear();
    _visit.clear();
}

} // namespace engine
