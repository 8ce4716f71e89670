#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Chooses the scale at which the 3D scene is drawn, as a fraction of the
// screen's pixels on each side, from the timing of the last frames: the scale
// steps down when frames ran long and back up when the frames show room for
// more pixels. The interface is always drawn at full resolution on top, so
// only the scene softens. A fixed scale never moves (headless runs and tests,
// whose pictures must not follow the machine's speed). Owned by the Renderer.
class RenderScale {
public:
    static constexpr float MIN_SCALE = 0.5f;
    static constexpr float MAX_SCALE = 1.0f;
    // The grid the scale moves on: few distinct buffer sizes, each change visible in the timing.
    static constexpr float STEP = 0.1f;
    // Frames averaged for a decision; after a change the window fills anew.
    static constexpr int WINDOW = 10;

    // Fixes the scale (clamped to MIN_SCALE..MAX_SCALE).
    void SetFixed(float scale);
    // Lets the scale follow the frames, starting from full resolution.
    void SetDynamic();
    bool dynamic() const { return _dynamic; }
    float scale() const { return _scale; }

    // Feeds one drawn frame: the wall time since the previous drawn frame,
    // the time this frame spent working (its logic, drawing and presenting,
    // not the loop's sleep) and the frame budget (1 / target rate), in seconds.
    void AddFrame(double intervalSeconds, double workSeconds, double budgetSeconds);

private:
    void Change(float scale);

    bool _dynamic = false;
    float _scale = MAX_SCALE;
    std::array<double, WINDOW> _intervals{};
    std::array<double, WINDOW> _work{};
    int _frames = 0;
    // Frames since the last change, and how many must pass before a step up;
    // the wait doubles each time a step up is soon undone, so a scale the
    // machine cannot hold is not retried every few frames.
    std::int64_t _sinceChange = 0;
    std::int64_t _upWait = 0;
    std::int64_t _probeWait = 0;
    bool _lastWasUp = false;
};

} // namespace engine
