#include "engine/particles/ParticleComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {
using nlohmann::json;

// Thrown as the JSON library's own error so the template reader reports it
// with the file and field it came from.
[[noreturn]] void Fail(const json& j, const std::string& what) {
    throw json::other_error::create(501, what, &j);
}

void RequireObject(const json& j, std::initializer_list<const char*> keys) {
    if (!j.is_object())
        Fail(j, "expected an object");
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys)
            known = known || key == k;
        if (!known)
            Fail(j, "unknown key \"" + key + "\"");
    }
}
} // namespace

void from_json(const json& j, ParticleBurst& burst) {
    RequireObject(j, {"time", "count", "cycles", "interval"});
    burst.time = j.value("time", burst.time);
    burst.count = j.value("count", burst.count);
    burst.cycles = j.value("cycles", burst.cycles);
    burst.interval = j.value("interval", burst.interval);
}

void from_json(const json& j, ParticleColorKey& key) {
    RequireObject(j, {"time", "color"});
    key.time = j.value("time", key.time);
    const json& c = j.at("color");
    if (!c.is_array() || c.size() < 3 || c.size() > 4)
        Fail(c, "expected a colour of 3 or 4 numbers");
    for (std::size_t i = 0; i < c.size(); ++i)
        key.color[static_cast<int>(i)] = c[i].get<float>();
    if (c.size() == 3)
        key.color.a = 1;
}

void from_json(const json& j, ParticleSizeKey& key) {
    RequireObject(j, {"time", "multiplier"});
    key.time = j.value("time", key.time);
    key.multiplier = j.value("multiplier", key.multiplier);
}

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
