#include "engine/app/FramePacer.h"

namespace engine {
namespace {
constexpr int DEFAULT_FRAME_RATE = 60;
}

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point now, int framesPerSecond) {
    const int fps = framesPerSecond > 0 ? framesPerSecond : DEFAULT_FRAME_RATE;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    _next += period;
    // More than a frame behind: start again from now instead of catching up.
    if (now - _next > period)
        _next = now;
    return _next;
}

} // namespace engine
