#pragma once

#include "engine/scene/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>

namespace engine {

// Where a pool slot stands in its life.
enum class SlotState : unsigned char {
    Free,       // in the free list
    Standalone, // updated by the manager every frame
    Nested,     // driven by the sequence that owns it
    Dead,       // killed; freed once nothing can be running its callbacks
};

// The part that tweens and sequences share: timing settings, ease, loops,
// target, callbacks, and the play state that the manager and the handles
// read. Lives in a pool slot of TweenManager; reused from slot to slot, so
// Recycle() must leave it as a new one.
struct Playable {
    std::uint64_t serial = 0; // matches the handles of this occupant; 0 while free
    SlotState state = SlotState::Free;

    float delay = 0;
    int loops = 1; // -1 = forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = DEFAULT_OVERSHOOT;
    bool useCurve = false;
    AnimationCurve curve;
    bool hasTarget = false;
    LifeRef target;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    bool paused = false;
    bool started = false;   // past its delay (start values read, entries locked)
    bool completed = false; // on-complete has been reached
    float delayElapsed = 0;
    int loopIndex = 0;  // loops completed so far
    float position = 0; // seconds into the current loop

    // Re-entrancy: while a callback of this occupant runs, kills are queued.
    int busy = 0;
    bool killPending = false;
    bool completePending = false;

    // Alive for its handles: not killed and no kill queued.
    bool Alive() const {
        return (state == SlotState::Standalone || state == SlotState::Nested) && !killPending;
    }
    bool TargetGone() const { return hasTarget && target.expired(); }
    bool Infinite() const { return loops < 0; }
    // Index of the last loop of a finite run.
    int LastLoop() const { return loops < 1 ? 0 : loops - 1; }
    // The eased value of a normalised time, by curve or by ease.
    float Eased(float t) const { return useCurve ? curve.Evaluate(t) : EaseValue(ease, t, overshoot); }
    // Backwards on the odd loops of a yoyo.
    bool Reversed(int loop) const { return loopType == LoopType::Yoyo && (loop % 2) == 1; }

    // Clears settings, callbacks and state for the next occupant (keeps storage).
    void RecyclePlayable();
};

// Calls a stored callback. The callback is moved out while it runs, so it
// may replace itself or kill its owner without destroying the code that runs.
void FireCallback(std::function<void()>& callback);

} // namespace engine
