/*
 * Builds and controls sequences through handles of slot index and serial. Each call on a handle
 * looks its slot up again, so a handle whose sequence has ended does nothing. Additions pass
 * through Open(), which also refuses a sequence that has started, and end up as entries in
 * SequenceData; settings and controls need only a live sequence. Building and setting calls return
 * the same handle, even when refused, so chains keep working.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceData.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// Entries are visited through 16-bit indices.
constexpr std::size_t MAX_ENTRIES = std::numeric_limits<std::uint16_t>::max();

// Null also while a kill is queued, so a sequence counts as ended for its handles before its slot
// is freed.
SequenceData* Live(std::uint32_t index, std::uint64_t serial) {
    SequenceData* s = TweenManager::FindSequence(index, serial);
    return s && s->Alive() ? s : nullptr;
}

// A sequence open for new entries, or null (with the reason logged).
SequenceData* Open(std::uint32_t index, std::uint64_t serial) {
    SequenceData* s = Live(index, serial);
    if (!s)
        return nullptr;
    // Lock() has sized and sorted its index lists by now; an entry added later would be in neither
    // and would not play.
    if (s->started) {
        Log::Error("A sequence cannot take new entries once it has started playing");
        return nullptr;
    }
    if (s->entries.size() >= MAX_ENTRIES) {
        Log::Error("A sequence cannot hold more entries");
        return nullptr;
    }
    return s;
}
} // namespace

// The serial read back from the slot ties the handle to this occupant, not to whichever one uses
// the index later.
Sequence Sequence::Create() {
    const std::uint32_t index = TweenManager::NewSequence();
    return Sequence(index, TweenManager::SequenceAt(index).serial);
}

// Checks both sides before changing either, so a refused tween goes on playing by itself.
Sequence Sequence::Place(Tween tween, float at) const {
    SequenceData* s = Open(_index, _serial);
    if (!s)
        return *this;
    TweenData* t = TweenManager::FindTween(tween._index, tween._serial);
    if (!t || !t->Alive()) {
        Log::Error("Only a live tween can be placed in a sequence");
        return *this;
    }
    if (t->state == SlotState::Nested) {
        Log::Error("A tween can belong to only one sequence");
        return *this;
    }
    // A partly elapsed delay also rules the tween out, because its entry starts after the whole
    // delay and would count the elapsed part again.
    if (t->started || t->delayElapsed > 0) {
        Log::Error("A tween that has started playing cannot be placed in a sequence");
        return *this;
    }
    if (t->Infinite()) {
        // A timeline needs an end; the tween plays one loop.
        Log::Error("A tween looping for ever plays once inside a sequence");
        t->loops = 1;
    }
    // The loop count has to be final here, since AddTween() fixes the entry's end from the tween's
    // span.
    s->AddTween(tween._index, *t, std::max(0.0f, at));
    TweenManager::Nest(tween._index, _index);
    return *this;
}

// A negative time becomes 0. If the sequence takes no entries, the callback is dropped.
Sequence Sequence::PlaceCallback(float at, std::function<void()> callback) const {
    if (SequenceData* s = Open(_index, _serial))
        s->AddCallback(std::max(0.0f, at), std::move(callback));
    return *this;
}

// The current end is the latest end of all entries, not that of the last one added: after a 3 s
// tween joined by a 1 s one, the next tween goes to 3.
Sequence Sequence::Append(Tween tween) const {
    const SequenceData* s = Live(_index, _serial);
    return s ? Place(tween, s->duration) : *this;
}

// Uses the placement time before the other tween's delay. With a tween appended at 1 with a delay
// of 0.5, a joined one is placed at 1, not 1.5.
Sequence Sequence::Join(Tween tween) const {
    const SequenceData* s = Live(_index, _serial);
    return s ? Place(tween, s->lastPlacement) : *this;
}

Sequence Sequence::Insert(float at, Tween tween) const {
    return Place(tween, at);
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (SequenceData* s = Open(_index, _serial))
        s->AddInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    const SequenceData* s = Live(_index, _serial);
    return s ? PlaceCallback(s->duration, std::move(callback)) : *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> callback) const {
    return PlaceCallback(at, std::move(callback));
}

Sequence Sequence::JoinCallback(std::function<void()> callback) const {
    const SequenceData* s = Live(_index, _serial);
    return s ? PlaceCallback(s->lastPlacement, std::move(callback)) : *this;
}

Sequence Sequence::SetEase(Ease ease) const {
    if (SequenceData* s = Live(_index, _serial)) {
        s->ease = ease;
        s->useCurve = false;
    }
    return *this;
}

// The overshoot is stored first; the other overload then sets the ease and switches a custom curve
// off.
Sequence Sequence::SetEase(Ease ease, float overshoot) const {
    if (SequenceData* s = Live(_index, _serial))
        s->overshoot = overshoot;
    return SetEase(ease);
}

// The keys are copied, so the caller's curve may change or go away afterwards.
Sequence Sequence::SetEase(const AnimationCurve& curve) const {
    if (SequenceData* s = Live(_index, _serial)) {
        s->curve.CopyFrom(curve);
        s->useCurve = true;
    }
    return *this;
}

// Advance() reads the delay only until the timeline starts; a later change has no effect on it.
Sequence Sequence::SetDelay(float seconds) const {
    if (SequenceData* s = Live(_index, _serial))
        s->delay = std::max(0.0f, seconds);
    return *this;
}

// A negative count means forever and 0 means once, so the stored value is -1 or at least 1.
Sequence Sequence::SetLoops(int loops, LoopType type) const {
    if (SequenceData* s = Live(_index, _serial)) {
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type == LoopType::Yoyo ? LoopType::Yoyo : LoopType::Restart;
    }
    return *this;
}

// The flag tells a sequence that never had a target from one whose target is gone; TargetGone()
// needs both.
Sequence Sequence::SetTarget(const Object& target) const {
    if (SequenceData* s = Live(_index, _serial)) {
        s->hasTarget = true;
        s->target = target.Life();
    }
    return *this;
}

// One slot per event: a second call replaces the first callback, and an empty function removes it.
Sequence Sequence::OnStart(std::function<void()> callback) const {
    if (SequenceData* s = Live(_index, _serial))
        s->onStart = std::move(callback);
    return *this;
}

Sequence Sequence::OnUpdate(std::function<void()> callback) const {
    if (SequenceData* s = Live(_index, _serial))
        s->onUpdate = std::move(callback);
    return *this;
}

Sequence Sequence::OnStepComplete(std::function<void()> callback) const {
    if (SequenceData* s = Live(_index, _serial))
        s->onStepComplete = std::move(callback);
    return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) const {
    if (SequenceData* s = Live(_index, _serial))
        s->onComplete = std::move(callback);
    return *this;
}

Sequence Sequence::OnKill(std::function<void()> callback) const {
    if (SequenceData* s = Live(_index, _serial))
        s->onKill = std::move(callback);
    return *this;
}

// KillSequence() gets only the index, so the serial must be checked here, or a stale handle could
// end another sequence in the same slot.
void Sequence::Kill(bool complete) const {
    if (Live(_index, _serial))
        TweenManager::KillSequence(_index, complete);
}

// A sequence that loops forever has no last loop to jump to and is left running.
void Sequence::Complete() const {
    const SequenceData* s = Live(_index, _serial);
    if (s && !s->Infinite())
        TweenManager::KillSequence(_index, true);
}

void Sequence::Pause() const {
    if (SequenceData* s = Live(_index, _serial))
        s->paused = true;
}

void Sequence::Play() const {
    if (SequenceData* s = Live(_index, _serial))
        s->paused = false;
}

bool Sequence::IsActive() const {
    return Live(_index, _serial) != nullptr;
}

// Also true while the delay is still running.
bool Sequence::IsPlaying() const {
    const SequenceData* s = Live(_index, _serial);
    return s && !s->paused;
}

// Leaves out the sequence's own delay and its loop count.
float Sequence::Duration() const {
    const SequenceData* s = Live(_index, _serial);
    return s ? s->duration : 0.0f;
}

} // namespace engine
