/*
 * Keeps one set of clocks, advanced by the frame loop and read through the getters. BeginFrame
 * moves the real, unscaled and scaled clocks together once per frame, while AdvanceFixedTime moves
 * the fixed clock on its own. While the fixed-step flag is set, time() and deltaTime() answer from
 * the fixed clock.
 */
#include "engine/core/Time.h"

#include "engine/core/Reset.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
    double time = 0;
    double unscaledTime = 0;
    double realTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

Clock& C() {
    static Clock clock;
    return clock;
}

const ResetHook RESET{[] { C() = Clock{}; }};
} // namespace

float Time::time() {
    return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time);
}
float Time::deltaTime() {
    return C().inFixedStep ? FIXED_DELTA_TIME * C().timeScale : C().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
double Time::realtimeSinceStartup() {
    return C().realTime;
}
std::int64_t Time::frameCount() {
    return C().frameCount;
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, which stops game time while the unscaled clocks run on.
    C().timeScale = std::max(0.0f, scale);
}
int Time::targetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}

float Time::BeginFrame(double realSeconds) {
    Clock& c = C();
    realSeconds = std::max(0.0, realSeconds);
    c.realTime += realSeconds;
    // A 2 s stall at scale 0.5 adds 2 to realTime, but only about 0.333 to unscaledTime and 0.167
    // to time.
    c.unscaledDeltaTime = static_cast<float>(std::min<double>(realSeconds, MAX_DELTA_TIME));
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.unscaledTime += c.unscaledDeltaTime;
    c.time += c.deltaTime;
    ++c.frameCount;
    return c.deltaTime;
}

void Time::SetInFixedStep(bool inFixed) {
    C().inFixedStep = inFixed;
}
bool Time::InFixedStep() {
    return C().inFixedStep;
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
void Time::AdvanceFixedTime() {
    // Scaled like deltaTime() inside a fixed step: at scale 0.5 both give 0.01 s.
    C().fixedTime += FIXED_DELTA_TIME * C().timeScale;
}

} // namespace engine
