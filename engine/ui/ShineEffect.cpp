/*
 * Sweeps a band of light over the graphics on its object by writing their shine value. LateUpdate
 * advances a clock while playing, and Apply turns it into a band position, or into zeros when
 * nothing should show. Play, Stop and OnDisable apply their change at once instead of waiting for
 * the next frame.
 */
#include "engine/ui/ShineEffect.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The band starts and ends fully outside the image.
float Span(float width) {
    return 1.0f + width;
}
} // namespace

void ShineEffect::Describe(TypeBuilder<ShineEffect>& b) {
    b.Field("duration", &ShineEffect::duration)
        .Field("loopDelay", &ShineEffect::loopDelay)
        .Field("loop", &ShineEffect::loop)
        .Field("playOnEnable", &ShineEffect::playOnEnable)
        .Field("width", &ShineEffect::width)
        .Field("strength", &ShineEffect::strength)
        .Field("softness", &ShineEffect::softness);
}

float ShineEffect::location() const {
    const float t = duration > 0 ? std::clamp(_time / duration, 0.0f, 1.0f) : 1.0f;
    // With width 0.25 the band's centre runs from -0.125 to 1.125, half a band outside at either
    // end.
    return -width * 0.5f + t * Span(width);
}

void ShineEffect::Play(bool reset) {
    if (reset)
        _time = 0;
    _playing = true;
    _visible = true;
    Apply();
}

void ShineEffect::Stop(bool reset) {
    _playing = false;
    if (reset) {
        _time = 0;
        _visible = false;
    }
    Apply();
}

void ShineEffect::OnEnable() {
    if (playOnEnable)
        Play(true);
}

void ShineEffect::OnDisable() {
    _visible = false;
    Apply();
}

void ShineEffect::LateUpdate() {
    if (_playing) {
        _time += Time::deltaTime();
        const float cycle = duration + std::max(loopDelay, 0.0f);
        if (_time >= cycle) {
            if (loop) {
                // Keeps the overshoot so the rhythm does not drift: with a 2.4 s cycle, 2.5
                // becomes 0.1.
                _time = cycle > 0 ? std::fmod(_time, cycle) : 0;
            } else {
                _time = duration;
                _playing = false;
                // Apply still shows the band at _time == duration, so the flag has to hide it.
                _visible = false;
            }
        }
    }
    Apply();
}

void ShineEffect::Apply() {
    // A clock past duration is in the loop delay, where zeros hide the band.
    const Vec4 shine = _visible && _time <= duration ? Vec4(location(), width, strength, softness) : Vec4(0);
    for (const auto& c : GetGameObject().components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            g->shine = shine;
}

} // namespace engine
