#pragma once

namespace engine {

// How a tween with several loops plays them.
enum class LoopType {
    Restart,     // every loop replays from the start value captured once
    Yoyo,        // every other loop plays backwards, ease included
    Incremental, // every completed loop adds the change once more
};

// How a rotation tween reads its end angles (Euler degrees).
enum class RotateMode {
    Fast,          // the short way per axis: an end of 360 from 0 is no rotation
    FastBeyond360, // no wrapping: an end of 360 from 0 is one full turn
    LocalAxisAdd,  // the end is added to the start rotation, about its own axes
};

} // namespace engine
