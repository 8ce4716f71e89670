#include "engine/particles/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/ReserveCapacity.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {
// A cycle shorter than this would loop forever within one frame.
constexpr float MIN_DURATION = 0.01f;
constexpr float MIN_LIFETIME = 0.001f;

float Draw(const Vec2& range) {
    return Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

template <typename Key, typename Value, typename Get>
Value Evaluate(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty())
        return fallback;
    if (t <= keys.front().time)
        return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * u;
        }
    }
    return get(keys.back());
}

// Keys as data gives them are nearly always in order already; a stable sort
// takes a heap buffer, and Play runs in the middle of play.
template <typename Key> void SortByTime(std::vector<Key>& keys) {
    const auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
    if (!std::is_sorted(keys.begin(), keys.end(), earlier))
        std::stable_sort(keys.begin(), keys.end(), earlier);
}
} // namespace

void ParticleSystem::Play() {
    SortByTime(sizeOverLifetime);
    SortByTime(colorOverLifetime);
    // Playing again after a finished cycle starts a new one.
    if (_playing && _emitting)
        return;
    _playing = true;
    _emitting = true;
    _time = 0;
    _rateCarry = 0;
}

void ParticleSystem::Stop() {
    _playing = false;
    _emitting = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

namespace {
std::vector<ParticleSystem*>& EnabledList() {
    static std::vector<ParticleSystem*> list;
    return list;
}

// Systems alive: the enabled list keeps room for all of them.
std::size_t g_alive = 0;

// Components disable themselves as the world is cleared; anything left is stale.
const ResetHook RESET_ENABLED{[] { EnabledList().clear(); }};

std::vector<ParticleSystem*>::iterator PlaceOf(const ParticleSystem& system) {
    auto& list = EnabledList();
    return std::lower_bound(
        list.begin(), list.end(), system.creationSerial(),
        [](const ParticleSystem* s, std::uint64_t serial) { return s->creationSerial() < serial; });
}
} // namespace

ParticleSystem::ParticleSystem() {
    _particles.reserve(RESERVED_PARTICLES);
    _view.reserve(RESERVED_PARTICLES);
    // The enabled list has room for every system alive, so enabling one in
    // the middle of play never grows it.
    ReserveCapacity(EnabledList(), ++g_alive);
}

ParticleSystem::~ParticleSystem() {
    --g_alive;
}

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    return EnabledList();
}

void ParticleSystem::OnEnable() {
    // The particles never outnumber maxParticles: room for them all keeps
    // emission and drawing free of heap allocations.
    const auto room = static_cast<std::size_t>(std::max(0, maxParticles));
    _particles.reserve(room);
    _view.reserve(room);
    const auto it = PlaceOf(*this);
    if (it == EnabledList().end() || *it != this)
        EnabledList().insert(it, this);
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    if (const auto it = PlaceOf(*this); it != EnabledList().end() && *it == this)
        EnabledList().erase(it);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    Simulate(dt);
    if (_playing && _emitting) {
        const float length = std::max(MIN_DURATION, duration);
        float from = _time;
        float to = _time + dt;
        while (to >= length && _emitting) {
            EmitDue(from, length);
            if (looping) {
                from = 0;
                to -= length;
            } else {
                to = length;
                _emitting = false;
            }
        }
        if (_emitting)
            EmitDue(from, to);
        _time = to;
    }
    // A cycle that has run out ends once its last particle has.
    if (_playing && !_emitting && _particles.empty())
        _playing = false;
}

void ParticleSystem::EmitDue(float from, float to) {
    if (to <= from)
        return;
    _rateCarry += std::max(0.0f, rateOverTime) * (to - from);
    const int byRate = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(byRate);
    Emit(byRate);
    for (const ParticleBurst& b : bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            const float t = b.time + static_cast<float>(c) * b.interval;
            if (t >= from && t < to)
                Emit(b.count);
        }
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= maxParticles)
        return;
    Particle p;
    p.lifetime = std::max(MIN_LIFETIME, Draw(startLifetime));
    const float speed = Draw(startSpeed);
    p.startSize = Draw(startSize);
    // Uniform over the cap of the cone around +z.
    const float cosMax = std::cos(math::Clamp(spreadAngle, 0.0f, 180.0f) * math::DEG2RAD);
    const float cosTheta = Random::Range(cosMax, 1.0f);
    const float phi = Random::Range(0.0f, 2.0f * math::PI);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const Vec3 direction(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.position();
        p.velocity = t.rotation() * direction * speed;
    } else {
        p.velocity = direction * speed;
    }
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (_particles.empty())
        return;
    Vec3 gravity(0, -GRAVITY * gravityModifier, 0);
    if (simulationSpace == ParticleSimulationSpace::Local)
        gravity = glm::inverse(GetTransform().rotation()) * gravity;
    // One pass moves the particles and closes the gaps of those that died,
    // in order. Each particle's values are read whole before its new place
    // (perhaps its own) is written field by field: storing fields and then
    // copying the whole particle stalls on every one.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        const Particle& old = _particles[i];
        const float age = old.age + dt;
        const float lifetime = old.lifetime;
        if (age >= lifetime)
            continue;
        const Vec3 velocity = old.velocity + gravity * dt;
        const Vec3 position = old.position + velocity * dt;
        const float size = old.startSize;
        Particle& p = _particles[kept++];
        p.position = position;
        p.velocity = velocity;
        p.age = age;
        p.lifetime = lifetime;
        p.startSize = size;
    }
    _particles.erase(_particles.begin() + static_cast<std::ptrdiff_t>(kept), _particles.end());
}

float ParticleSystem::SizeAt(float life) const {
    return Evaluate(sizeOverLifetime, life, 1.0f, [](const ParticleSizeKey& k) { return k.multiplier; });
}

Color ParticleSystem::ColorAt(float life) const {
    return Evaluate(colorOverLifetime, life, Color(1), [](const ParticleColorKey& k) { return k.color; });
}

const std::vector<ParticleView>& ParticleSystem::Particles() const {
    _view.resize(_particles.size());
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const glm::mat4 toWorld = local ? GetTransform().localToWorldMatrix() : glm::mat4(1);
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        const Particle& p = _particles[i];
        const float life = p.age / p.lifetime;
        ParticleView& v = _view[i];
        v.position = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
        v.size = p.startSize * SizeAt(life);
        v.color = startColor * ColorAt(life);
    }
    return _view;
}

} // namespace engine
