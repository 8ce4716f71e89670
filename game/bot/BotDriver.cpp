#include "game/bot/BotDriver.h"

#include "game/objects/obstacles/TrafficLift.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// Speeds in world units per second: rolling along, going through a hazard or
// up a ramp (fast enough to clear armed spikes with room to spare, below the
// wheel's top speed), and the speed of a misjudged run at a ramp, too slow to
// clear the spikes.
constexpr float CRUISE_SPEED = 8.0f;
constexpr float CROSSING_SPEED = 13.5f;
constexpr float SLOW_RAMP_SPEED = 4.0f;
// A ramp is run at from this far before its switch, and the jump it starts
// lasts this far past the switch.
constexpr float RAMP_RUNUP = 10.0f;
constexpr float JUMP_SPAN = 5.0f;
// Hazards further ahead than this are not looked at yet.
constexpr float LOOK_AHEAD = 30.0f;
// Gap kept between the wheel and a hazard it waits at, and past one it clears.
constexpr float STOP_MARGIN = 1.0f;
constexpr float CLEAR_MARGIN = 0.3f;
// The deceleration the bot plans its stops with; full strokes brake harder,
// so the plan leaves room for a late start.
constexpr float PLANNED_BRAKING = 9.0f;
// Seconds of green the bot wants left over when it has cleared a light.
constexpr float SAFETY_SECONDS = 0.3f;
// Push (reference pixels per 1/60 s) per unit of speed wanted, and the most
// a stroke gives; too fast is braked three times as hard.
constexpr float GAIN = 20.0f;
constexpr float MAX_TRAVEL = 40.0f;
constexpr float DEADBAND = 0.3f;
constexpr float OVERSPEED = 0.2f;
constexpr float BRAKE_GAIN = 60.0f;
// Chance of misjudging a hazard on a first attempt; it shrinks with each retry.
constexpr double MISJUDGE_CHANCE = 0.06;
// Bounds of what the bot believes about the wheel's response.
constexpr float MIN_RATE = 1.0f;
constexpr float MAX_RATE = 80.0f;
constexpr float LEARN_WEIGHT = 0.1f;

long PlaceKey(float x) {
    return std::lround(x * 10.0f);
}
} // namespace

BotDriver::BotDriver(std::uint64_t seed) : _random(seed) {}

void BotDriver::BeginAttempt(int attemptNumber) {
    _attempt = std::max(attemptNumber, 1);
    _lights.clear();
    _judged.clear();
    _stalled = 0;
    _lastPush = 0;
    _lastSpeed = 0;
    _lastX = 0;
}

bool BotDriver::Misjudges() {
    std::bernoulli_distribution draw(MISJUDGE_CHANCE / _attempt);
    return draw(_random);
}

void BotDriver::WatchLights(const TrackView& view, float now) {
    for (const Hazard& h : view.hazards) {
        if (!h.light)
            continue;
        auto [it, added] = _lights.try_emplace(h.light, LightWatch{h.dangerous, false, now, h.xMin, h.xMax});
        LightWatch& watch = it->second;
        watch.xMin = std::min(watch.xMin, h.xMin);
        watch.xMax = std::max(watch.xMax, h.xMax);
        if (added || watch.red == h.dangerous)
            continue;
        // A change seen after another one times a whole phase.
        if (watch.seenChange)
            _phase = std::clamp(now - watch.changedAt, 0.2f, 30.0f);
        watch.red = h.dangerous;
        watch.seenChange = true;
        watch.changedAt = now;
    }
}

void BotDriver::LearnAcceleration(const TrackView& view, float deltaTime) {
    if (deltaTime <= 0)
        return;
    const float change = (view.wheelSpeed - _lastSpeed) / deltaTime;
    if (_lastPush >= MAX_TRAVEL * 0.9f && _lastSpeed > 0 && _lastSpeed < CROSSING_SPEED && change > 0)
        _accel = std::clamp(_accel + LEARN_WEIGHT * (change - _accel), MIN_RATE, MAX_RATE);
}

Hazard BotDriver::Zone(const Hazard& hazard) const {
    Hazard zone = hazard;
    if (const auto it = _lights.find(hazard.light); hazard.light && it != _lights.end()) {
        zone.xMin = std::min(zone.xMin, it->second.xMin);
        zone.xMax = std::max(zone.xMax, it->second.xMax);
    }
    return zone;
}

float BotDriver::TimeToRoll(float distance, float speed) const {
    if (distance <= 0)
        return 0;
    const float v0 = std::max(speed, 0.0f);
    const float top = std::max(CROSSING_SPEED, v0);
    const float rampDistance = (top * top - v0 * v0) / (2 * _accel);
    if (distance <= rampDistance)
        return (-v0 + std::sqrt(v0 * v0 + 2 * _accel * distance)) / _accel;
    return (top - v0) / _accel + (distance - rampDistance) / top;
}

bool BotDriver::CanClear(const Hazard& hazard, const TrackView& view, float now) {
    if (!hazard.light)
        return !hazard.dangerous;
    if (hazard.dangerous)
        return false;
    const auto it = _lights.find(hazard.light);
    const float cross =
        TimeToRoll(Zone(hazard).xMax + view.wheelRadius + CLEAR_MARGIN - view.wheelX, view.wheelSpeed);
    // Green of unknown age: only a wheel that is all but through goes on.
    if (it == _lights.end() || !it->second.seenChange)
        return cross < SAFETY_SECONDS;
    const float left = _phase - (now - it->second.changedAt);
    return left - SAFETY_SECONDS > cross;
}

bool BotDriver::Judge(float place) {
    auto [judged, added] = _judged.try_emplace(PlaceKey(place), false);
    if (added)
        judged->second = Misjudges();
    return judged->second;
}

float BotDriver::TargetSpeed(const TrackView& view, float now) {
    const float r = view.wheelRadius;
    const float x = view.wheelX;
    float target = CRUISE_SPEED;
    for (float arm : view.ramps) {
        if (x > arm + JUMP_SPAN)
            continue; // jumped already
        if (arm - x > RAMP_RUNUP)
            break;
        target = Judge(arm) ? SLOW_RAMP_SPEED : CROSSING_SPEED;
        break;
    }
    for (const Hazard& seen : view.hazards) {
        const Hazard h = Zone(seen);
        if (h.xMax + r < x - r)
            continue; // behind the wheel
        if (x + r >= h.xMin)
            return CROSSING_SPEED; // on it: get off it as fast as possible
        const float distance = h.xMin - r - STOP_MARGIN - x;
        if (distance > LOOK_AHEAD)
            break;
        // A light is known by where it stands; its plate's own extent moves as it turns.
        const float place = seen.light ? seen.light->GetTransform().position().x : seen.xMin;
        if (Judge(place) || CanClear(seen, view, now))
            return std::max(target, CROSSING_SPEED);
        // Brake so as to stand still at the stop line, and back up if past it.
        if (distance <= 0)
            return distance < -STOP_MARGIN * 0.5f ? -1.0f : 0.0f;
        return std::min(target, std::sqrt(2 * PLANNED_BRAKING * distance));
    }
    return target;
}

float BotDriver::Steer(const TrackView& view, float now, float deltaTime) {
    if (!view.valid)
        return 0;
    WatchLights(view, now);
    LearnAcceleration(view, deltaTime);
    const float target = TargetSpeed(view, now);
    const float error = target - view.wheelSpeed;
    float push = 0;
    if (error < -OVERSPEED)
        push = std::max(error * BRAKE_GAIN, -MAX_TRAVEL);
    else if (error > DEADBAND)
        push = std::min(error * GAIN, MAX_TRAVEL);
    // Waiting at a line with the wheel at rest: the finger comes off.
    if (target == 0 && std::abs(view.wheelSpeed) < DEADBAND)
        push = 0;
    if (target > 1.0f && std::abs(view.wheelX - _lastX) < 0.001f)
        _stalled += deltaTime;
    else
        _stalled = 0;
    _lastX = view.wheelX;
    _lastSpeed = view.wheelSpeed;
    _lastPush = push;
    return push;
}

} // namespace game
