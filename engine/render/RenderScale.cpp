#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Frames run long when the typical one takes this much more than the budget
// (at 60 fps: below about 55 fps).
constexpr double LONG = 1.1;
// A step up is taken when the frames are on time and the work, grown by the
// extra pixels, would still leave this much of the budget free.
constexpr double ON_TIME = 1.05;
constexpr double ROOM = 0.85;
// Frames to wait after a change before stepping up, at first and at most.
constexpr std::int64_t UP_WAIT = 30;
constexpr std::int64_t UP_WAIT_MAX = 3600;
// A step down this soon after a step up undoes it.
constexpr std::int64_t UNDONE = 120;
// On time but with no measured room (a display that holds every frame back
// to its refresh shows no room), a step up is tried after this many frames
// all the same; undone, that wait doubles too.
constexpr std::int64_t PROBE = 600;
constexpr std::int64_t PROBE_MAX = 7200;

double Median(std::array<double, RenderScale::WINDOW> values) {
    auto middle = values.begin() + RenderScale::WINDOW / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The scale on the grid at or below `scale`, within the limits.
float OnGrid(float scale) {
    const float steps = std::floor((scale + 1e-4f) / RenderScale::STEP);
    return std::clamp(steps * RenderScale::STEP, RenderScale::MIN_SCALE, RenderScale::MAX_SCALE);
}
} // namespace

void RenderScale::SetFixed(float scale) {
    _dynamic = false;
    _scale = std::clamp(std::isfinite(scale) ? scale : MAX_SCALE, MIN_SCALE, MAX_SCALE);
}

void RenderScale::SetDynamic() {
    *this = RenderScale{};
    _dynamic = true;
    _upWait = UP_WAIT;
    _probeWait = PROBE;
}

void RenderScale::Change(float scale) {
    const bool up = scale > _scale;
    if (!up) {
        const bool undone = _lastWasUp && _sinceChange < UNDONE;
        _upWait = undone ? std::min(_upWait * 2, UP_WAIT_MAX) : UP_WAIT;
        _probeWait = undone ? std::min(_probeWait * 2, PROBE_MAX) : PROBE;
    }
    _lastWasUp = up;
    _scale = scale;
    _frames = 0;
    _sinceChange = 0;
}

void RenderScale::AddFrame(double intervalSeconds, double workSeconds, double budgetSeconds) {
    if (!_dynamic || !(budgetSeconds > 0))
        return;
    _intervals[static_cast<std::size_t>(_frames % WINDOW)] = intervalSeconds;
    _work[static_cast<std::size_t>(_frames % WINDOW)] = workSeconds;
    ++_frames;
    ++_sinceChange;
    if (_frames < WINDOW)
        return;
    // Medians, so one long frame (a level being laid) moves nothing.
    const double interval = Median(_intervals);
    const double work = Median(_work);
    if (interval > budgetSeconds * LONG && _scale > MIN_SCALE) {
        // Drawing cost goes with the pixels, the square of the scale: aim
        // straight for a scale that fits, at least one step down.
        const auto fits = static_cast<float>(_scale * std::sqrt(budgetSeconds / interval));
        Change(std::min(OnGrid(fits), OnGrid(_scale - STEP)));
        return;
    }
    if (_scale >= MAX_SCALE || interval > budgetSeconds * ON_TIME || _sinceChange < _upWait)
        return;
    const float next = std::min(OnGrid(_scale + STEP + 1e-4f), MAX_SCALE);
    const double grown = work * (next / _scale) * (next / _scale);
    if (grown <= budgetSeconds * ROOM || _sinceChange >= _probeWait)
        Change(next);
}

} // namespace engine
