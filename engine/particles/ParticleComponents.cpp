/*
 * Turns template JSON into particle settings and makes the system's component available by name.
 * The from_json overloads sit in the namespace of their types because nlohmann::json finds them by
 * argument-dependent lookup. They fill an object in place, so an optional entry that is absent
 * keeps the value already there.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonRecord.h"
#include "engine/particles/ParticleSystem.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {
using nlohmann::json;
} // namespace

// With time 0.2, cycles 3 and interval 0.5 the burst is due at 0.2, 0.7 and 1.2 seconds; in a
// cycle of 1 second the last is never emitted.
void from_json(const json& j, ParticleBurst& burst) {
    JsonRecord::RequireObject(j, {"time", "count", "cycles", "interval"});
    burst.time = j.value("time", burst.time);
    burst.count = JsonRecord::Whole(j, "count", burst.count);
    burst.cycles = JsonRecord::Whole(j, "cycles", burst.cycles);
    burst.interval = j.value("interval", burst.interval);
}

void from_json(const json& j, ParticleColorKey& key) {
    JsonRecord::RequireObject(j, {"time", "color"});
    key.time = j.value("time", key.time);
    // Unlike the time, the colour is required: at() throws when it is absent.
    const json& c = j.at("color");
    // Checked before the loop, which would otherwise index past the colour's four components.
    if (!c.is_array() || c.size() < 3 || c.size() > 4)
        JsonRecord::Fail(c, "expected a colour of 3 or 4 numbers");
    for (std::size_t i = 0; i < c.size(); ++i)
        key.color[static_cast<int>(i)] = c[i].get<float>();
    // Three numbers mean opaque, whatever alpha the key held before.
    if (c.size() == 3)
        key.color.a = 1;
}

void from_json(const json& j, ParticleSizeKey& key) {
    JsonRecord::RequireObject(j, {"time", "multiplier"});
    key.time = j.value("time", key.time);
    key.multiplier = j.value("multiplier", key.multiplier);
}

// Key lists may come in any order, since Play sorts them by time.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
}

void RegisterParticleComponents() {
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
}

} // namespace engine
