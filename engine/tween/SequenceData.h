#pragma once

#include "engine/tween/Playable.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct TweenData;

// One sequence in its pool slot: a timeline of entries (nested tweens and
// callbacks, each with a start time) that one playhead drives. Entries are
// added until the first update locks the timeline. Each update moves the
// playhead and visits the entries that matter in the order the playhead
// meets them, so a frame that jumps far still fires everything it passed.
struct SequenceData : Playable {
    struct Entry {
        bool isCallback = false;
        bool dead = false; // nested tween dropped (its target is gone)
        bool done = false; // nested tween completed in this cycle
        float start = 0;
        float end = 0;
        std::uint32_t tween = 0; // pool index of the nested tween
        std::function<void()> callback;
    };

    // Room for the entries of the game's longest sequences, made with the pool
    // slot so that building and locking a sequence in play allocates nothing.
    static constexpr std::size_t RESERVED_ENTRIES = 16;

    SequenceData();

    std::vector<Entry> entries;
    float duration = 0;
    float lastPlacement = 0; // where the last Append, Insert, Join or callback went
    float playhead = 0;      // eased timeline position of the last update

    // Adds a nested tween placed at `at` (it starts after its own delay).
    void AddTween(std::uint32_t index, const TweenData& tween, float at);
    // Adds a callback that fires when the playhead passes `at`.
    void AddCallback(float at, std::function<void()> callback);
    // Lengthens the timeline by `seconds`.
    void AddInterval(float seconds);

    // Plays `dt` seconds (delay first); sets `completed` at the end.
    void Advance(float dt);
    // Jumps to the end of the last loop: nested tweens end and complete,
    // timeline callbacks stay silent; then on-update and on-complete.
    void JumpToEnd();
    // Kills every nested tween still alive (their on-kill fires).
    void KillNested();

    // Clears everything for the next occupant (keeps storage).
    void Recycle();

private:
    // The eased playhead at `time` seconds into loop `loop`.
    float PlayheadAt(int loop, float time) const;
    // Moves the playhead to `to`, visiting entries in the order it meets them.
    void DriveTo(float to);
    void Visit(Entry& entry, float from, float to, bool forward);
    // Ends the current loop at its last playhead position; true when the
    // run is over or a kill is queued.
    bool EndLoop();
    // Starts a new loop: a restart rewinds nested tweens in reverse order.
    void Wrap();
    void Lock();
    // Drops a nested tween whose target has gone; true when dropped.
    bool DropIfGone(Entry& entry);

    std::vector<std::uint16_t> _byStart; // entry indices by start time
    std::vector<std::uint16_t> _visit;   // per-update visiting order (scratch)
};

} // namespace engine
