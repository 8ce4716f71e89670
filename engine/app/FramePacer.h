#pragma once

#include <chrono>

namespace engine {

// Paces the windowed frame loop to a target frame rate on the real clock.
// Deadlines are absolute (start + n periods), so oversleeping one frame is
// made up by the next instead of accumulating drift; after a stall longer
// than a frame the schedule restarts from now rather than sprinting through
// the missed frames. Owned by Application.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Starts the schedule at `now`.
    void Restart(Clock::time_point now) { _next = now; }
    // When the next frame should begin, given the target rate (<= 0 means 60).
    Clock::time_point NextDeadline(Clock::time_point now, int framesPerSecond);

private:
    Clock::time_point _next{};
};

} // namespace engine
