#pragma once

#include <cstdint>

namespace engine {

struct TweenData;
struct SequenceData;

// Owner of every tween and sequence: two pools of reusable slots, the list
// of what plays this frame, and the frame hook. All of it is static, like
// World. Tweens and sequences are made through Tween and Sequence, which
// hold only handles into these pools; a handle whose occupant has gone reads
// as inactive and does nothing.
//
// Everything playing advances once per frame on game time, in the order it
// was made, during FramePhase::Tweens (after routines, before LateUpdate).
// Something made during that phase first plays in the next frame. Once the
// pools are warm a frame allocates nothing. A reset drops every tween and
// sequence without running their callbacks (the scene they touched is
// already gone) and returns the pools to their launch size.
class TweenManager {
public:
    // Reserves room for this many tweens and sequences alive at once, so that
    // making them never allocates a slot. Going past it grows the pool and
    // logs that once; it never fails.
    static void SetTweensCapacity(int tweens, int sequences);
    // The reservations in force (the launch values until set).
    static int tweensCapacity();
    static int sequencesCapacity();
    // Tweens (nested ones included) and sequences alive now.
    static int ActiveTweens();
    static int ActiveSequences();

    // Advances every playing tween and sequence by `deltaTime` seconds. The
    // frame hook calls this; a call from inside a tween callback is ignored.
    static void Update(float deltaTime);

    // --- used by Tween and Sequence ---
    // Takes a free slot (growing the pool if none is left) and starts it playing.
    static std::uint32_t NewTween();
    static std::uint32_t NewSequence();
    // The occupant a handle names, or null once that occupant has been freed.
    static TweenData* FindTween(std::uint32_t index, std::uint64_t serial);
    static SequenceData* FindSequence(std::uint32_t index, std::uint64_t serial);
    static TweenData& TweenAt(std::uint32_t index);
    static SequenceData& SequenceAt(std::uint32_t index);
    // Kills now (completing first when asked and possible), or, while one of
    // its callbacks is running, as soon as the update is done with it.
    static void KillTween(std::uint32_t index, bool complete);
    static void KillSequence(std::uint32_t index, bool complete);
    // Moves a standalone tween into a sequence, which drives it from now on.
    static void Nest(std::uint32_t tween, std::uint32_t sequence);
};

} // namespace engine
