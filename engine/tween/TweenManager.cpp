#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/SequenceData.h"
#include "engine/tween/TweenData.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {
namespace {
// Entries of the play list that name a sequence carry this bit.
constexpr std::uint32_t SEQUENCE_BIT = 0x80000000u;
constexpr int DEFAULT_TWEENS = 64;
constexpr int DEFAULT_SEQUENCES = 16;

// The slots of one kind (tweens or sequences) with their free list. Slots
// are allocated one by one and never move, so a callback may make new tweens
// while references to running ones are held.
template <typename T> struct Pool {
    std::vector<std::unique_ptr<T>> slots;
    std::vector<std::uint32_t> free;
    int capacity = 0;
    int live = 0;
    bool grewLogged = false;

    // Adds `count` slots. With 64 slots all taken, growing by 32 pushes 95 down to 64, so the next
    // Take gets 64. The free list has room for every slot, so handing one back later does not
    // allocate.
    void Grow(int count) {
        const auto first = static_cast<std::uint32_t>(slots.size());
        slots.reserve(slots.size() + static_cast<std::size_t>(count));
        free.reserve(slots.size() + static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            slots.push_back(std::make_unique<T>());
        // Lowest indices first out of the free list.
        for (auto i = static_cast<std::uint32_t>(slots.size()); i-- > first;)
            free.push_back(i);
    }

    // Builds up to the reservation only; lowering the capacity keeps the slots already made.
    void EnsureCapacity() {
        if (static_cast<int>(slots.size()) < capacity)
            Grow(capacity - static_cast<int>(slots.size()));
    }

    // Slots are built here on first use if nothing reserved them earlier. An exhausted pool grows
    // by half its size but by at least 8, so a pool with capacity 0 still gets its first slots.
    std::uint32_t Take(const char* what) {
        EnsureCapacity();
        if (free.empty()) {
            if (!grewLogged) {
                grewLogged = true;
                Log::InfoF("More than {} {} alive at once: the pool grows past its reserved capacity",
                           capacity, what);
            }
            Grow(std::max(8, static_cast<int>(slots.size()) / 2));
        }
        const std::uint32_t index = free.back();
        free.pop_back();
        ++live;
        return index;
    }
};

// Everything the manager holds; one per process, rebuilt by the reset.
struct TweenPools {
    Pool<TweenData> tweens;
    Pool<SequenceData> sequences;
    std::vector<std::uint32_t> playing;   // standalone tweens and sequences, in the order made
    std::vector<std::uint32_t> graveyard; // killed during an update, freed after it
    bool updating = false;
    ScopedConnection hook;
    std::uint64_t serial = 0; // never reset, so an old handle never names a new occupant

    TweenPools() {
        tweens.capacity = DEFAULT_TWEENS;
        sequences.capacity = DEFAULT_SEQUENCES;
    }

    // Each slot has at most one entry in either list, so the slot total is enough room for both.
    // Called before an entry is added, and possibly during an update, which is why Update reads
    // the play list by index.
    void ReserveLists() {
        const std::size_t total = tweens.slots.size() + sequences.slots.size();
        playing.reserve(total);
        graveyard.reserve(total);
    }
};

TweenPools& P() {
    static TweenPools pools;
    return pools;
}

void EnsureHook() {
    TweenPools& p = P();
    if (!p.hook.Connected())
        p.hook = World::AddHook(FramePhase::Tweens, [] { TweenManager::Update(Time::deltaTime()); });
}

void Free(std::uint32_t entry) {
    TweenPools& p = P();
    // The old entry must leave before the index returns to the free list: the next occupant adds
    // the same number again and would otherwise play twice a frame.
    std::erase(p.playing, entry);
    // Sequence slot 5 is listed as 0x80000005; clearing the top bit gives 5 back.
    const std::uint32_t index = entry & ~SEQUENCE_BIT;
    if (entry & SEQUENCE_BIT) {
        p.sequences.slots[index]->Recycle();
        // Serial 0 is never handed out, so handles to the old occupant stop matching here.
        p.sequences.slots[index]->serial = 0;
        p.sequences.free.push_back(index);
    } else {
        p.tweens.slots[index]->Recycle();
        p.tweens.slots[index]->serial = 0;
        p.tweens.free.push_back(index);
    }
}

// A killed slot is freed at once, or after the update when one is running
// (the play list is being walked and its callbacks may still be on the stack).
void Retire(std::uint32_t entry) {
    TweenPools& p = P();
    if (p.updating)
        p.graveyard.push_back(entry);
    else
        Free(entry);
}

void PlayTween(std::uint32_t index, float dt) {
    TweenData& t = TweenManager::TweenAt(index);
    // With the target gone there is nothing to write to, so the tween ends without completing,
    // even while paused.
    if (t.TargetGone()) {
        TweenManager::KillTween(index, false);
        return;
    }
    if (t.paused)
        return;
    // While busy is raised, a kill from one of the callbacks is only noted in killPending; it is
    // carried out below, once Advance has returned.
    ++t.busy;
    t.Advance(dt);
    --t.busy;
    // A tween that ran out by itself also ends here. Its completed flag keeps KillTween from
    // jumping to the end a second time.
    if (t.killPending || t.completed)
        TweenManager::KillTween(index, t.completePending);
}

void PlaySequence(std::uint32_t index, float dt) {
    SequenceData& s = TweenManager::SequenceAt(index);
    if (s.TargetGone()) {
        TweenManager::KillSequence(index, false);
        return;
    }
    if (s.paused)
        return;
    ++s.busy;
    s.Advance(dt);
    --s.busy;
    if (s.killPending || s.completed)
        TweenManager::KillSequence(index, s.completePending);
}

// Back to launch state; callbacks are dropped unrun.
const ResetHook RESET{[] {
    TweenPools& p = P();
    p.hook.Disconnect();
    const std::uint64_t serial = p.serial;
    p = TweenPools{};
    p.serial = serial;
}};
} // namespace

// Negative counts are taken as 0. The slots are made right away rather than at the first tween.
void TweenManager::SetTweensCapacity(int tweens, int sequences) {
    TweenPools& p = P();
    p.tweens.capacity = std::max(0, tweens);
    p.sequences.capacity = std::max(0, sequences);
    p.tweens.EnsureCapacity();
    p.sequences.EnsureCapacity();
    p.ReserveLists();
    EnsureHook();
}

int TweenManager::tweensCapacity() {
    return P().tweens.capacity;
}
int TweenManager::sequencesCapacity() {
    return P().sequences.capacity;
}
// Counts drop at the kill, not when the slot is freed, so a dead tween waiting in the graveyard is
// not included.
int TweenManager::ActiveTweens() {
    return P().tweens.live;
}
int TweenManager::ActiveSequences() {
    return P().sequences.live;
}

void TweenManager::Update(float deltaTime) {
    TweenPools& p = P();
    if (p.updating)
        return;
    p.updating = true;
    // Only what was playing when the update began; later arrivals wait a frame.
    const std::size_t count = p.playing.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Nothing is removed from the list during the walk, so positions hold. The state test
        // skips entries killed or nested by a callback earlier in this same update.
        const std::uint32_t entry = p.playing[i];
        const std::uint32_t index = entry & ~SEQUENCE_BIT;
        if (entry & SEQUENCE_BIT) {
            if (p.sequences.slots[index]->state == SlotState::Standalone)
                PlaySequence(index, deltaTime);
        } else if (p.tweens.slots[index]->state == SlotState::Standalone) {
            PlayTween(index, deltaTime);
        }
    }
    p.updating = false;
    // Dead and nested entries leave in one pass that keeps the playing order; this reads the slot
    // states, so it comes before Free recycles them.
    std::erase_if(p.playing, [&p](std::uint32_t entry) {
        const std::uint32_t index = entry & ~SEQUENCE_BIT;
        const SlotState state =
            (entry & SEQUENCE_BIT) ? p.sequences.slots[index]->state : p.tweens.slots[index]->state;
        return state != SlotState::Standalone;
    });
    for (std::uint32_t entry : p.graveyard)
        Free(entry);
    p.graveyard.clear();
}

std::uint32_t TweenManager::NewTween() {
    TweenPools& p = P();
    EnsureHook();
    const std::uint32_t index = p.tweens.Take("tweens");
    p.ReserveLists();
    TweenData& t = *p.tweens.slots[index];
    // Counting up first makes 1 the lowest serial, leaving 0 to mean no occupant.
    t.serial = ++p.serial;
    t.state = SlotState::Standalone;
    p.playing.push_back(index);
    return index;
}

std::uint32_t TweenManager::NewSequence() {
    TweenPools& p = P();
    EnsureHook();
    const std::uint32_t index = p.sequences.Take("sequences");
    p.ReserveLists();
    SequenceData& s = *p.sequences.slots[index];
    s.ease = Ease::Linear; // a timeline plays evenly unless told otherwise
    s.serial = ++p.serial;
    s.state = SlotState::Standalone;
    p.playing.push_back(index | SEQUENCE_BIT);
    return index;
}

// The index alone is not enough, since slots are reused: a handle with serial 7 gets null once its
// slot is free or holds serial 12. A killed tween is still found until its slot is freed.
TweenData* TweenManager::FindTween(std::uint32_t index, std::uint64_t serial) {
    auto& slots = P().tweens.slots;
    if (serial == 0 || index >= slots.size() || slots[index]->serial != serial)
        return nullptr;
    return slots[index].get();
}

SequenceData* TweenManager::FindSequence(std::uint32_t index, std::uint64_t serial) {
    auto& slots = P().sequences.slots;
    if (serial == 0 || index >= slots.size() || slots[index]->serial != serial)
        return nullptr;
    return slots[index].get();
}

// Unlike FindTween this checks neither range nor serial; the index must come from a slot known to
// exist.
TweenData& TweenManager::TweenAt(std::uint32_t index) {
    return *P().tweens.slots[index];
}
SequenceData& TweenManager::SequenceAt(std::uint32_t index) {
    return *P().sequences.slots[index];
}

void TweenManager::KillTween(std::uint32_t index, bool complete) {
    TweenData& t = TweenAt(index);
    // A dead or free slot is left alone, so killing twice, or from inside onKill, does nothing
    // more.
    if (t.state != SlotState::Standalone && t.state != SlotState::Nested)
        return;
    if (t.busy > 0) {
        t.killPending = true;
        // Requests add up: if any of several kills during one callback asks to complete, the tween
        // completes.
        t.completePending = t.completePending || complete;
        return;
    }
    // Held through JumpToEnd and onKill, so a kill from the completing callbacks sets a flag
    // instead of starting over.
    ++t.busy;
    // An infinite tween has no last loop to jump to, and a finished one has already fired its
    // completion.
    if (complete && !t.completed && !t.Infinite() && !t.TargetGone())
        t.JumpToEnd();
    t.state = SlotState::Dead;
    --P().tweens.live;
    FireCallback(t.onKill);
    --t.busy;
    Retire(index);
}

void TweenManager::KillSequence(std::uint32_t index, bool complete) {
    SequenceData& s = SequenceAt(index);
    // Only standalone sequences can be killed, whereas KillTween also accepts nested tweens.
    if (s.state != SlotState::Standalone)
        return;
    if (s.busy > 0) {
        s.killPending = true;
        s.completePending = s.completePending || complete;
        return;
    }
    ++s.busy;
    if (complete && !s.completed && !s.Infinite() && !s.TargetGone())
        s.JumpToEnd();
    s.state = SlotState::Dead;
    --P().sequences.live;
    // Runs before onKill and before Retire, because freeing the slot recycles the sequence's data.
    s.KillNested();
    FireCallback(s.onKill);
    --s.busy;
    Retire(index | SEQUENCE_BIT);
}

void TweenManager::Nest(std::uint32_t tween, std::uint32_t sequence) {
    TweenPools& p = P();
    TweenData& t = TweenAt(tween);
    // This state alone stops Update from playing the tween, even if its turn in the current walk
    // is still to come.
    t.state = SlotState::Nested;
    t.owner = sequence;
    // During an update the play list is being walked; it drops the entry after.
    if (!p.updating)
        std::erase(p.playing, tween);
}

} // namespace engine
