#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Playable.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>

namespace engine {

// One tween in its pool slot: how to read and write the value, the end, the
// captured start, and the play logic. Standalone tweens are advanced by the
// manager with Advance(); tweens inside a sequence are moved by it with
// Seek(). Callbacks fire through FireCallback; after each one the play
// logic checks for a queued kill and stops.
struct TweenData : Playable {
    TweenValueKind kind = TweenValueKind::FloatValue;
    float duration = 0;
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    Vec4 end{0};
    Vec4 start{0};
    Vec4 change{0}; // Quat: (axis, angle in radians) from start to end
    bool snapping = false;
    ShakePath path;
    std::uint32_t owner = 0; // index of the owning sequence while nested
    float localTime = 0;     // nested: seconds into its own span

    // Seconds of all loops (a nested tween is never infinite).
    float Span() const { return duration * static_cast<float>(loops < 1 ? 1 : loops); }

    // Reads the start value from the getter and works out the change.
    void Startup();
    // Writes the value at `time` seconds into loop `loop`.
    void Apply(int loop, float time);

    // Standalone: plays `dt` seconds (delay first); sets `completed` at the end.
    void Advance(float dt);
    // Nested: moves to `time` seconds into its span; forward moves fire the
    // step callbacks of the loops they pass. Fires on-update when it moved.
    void Seek(float time, bool forward);
    // Nested: back to the start value without callbacks (a sequence restarting).
    void Rewind();
    // Jumps to the end of the last loop and fires on-update and on-complete.
    void JumpToEnd();

    // Clears everything for the next occupant (keeps storage).
    void Recycle();

private:
    // The end of the last loop: on-update, on-step-complete, on-complete.
    void Finish();
    // A tween without duration: its end (once per update when looping forever).
    void AdvanceInstant();
};

} // namespace engine
