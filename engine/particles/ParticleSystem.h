#pragma once

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

template <typename T> class TypeBuilder;

// A burst of particles at a time of the system's cycle, repeated `cycles`
// times `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

// A key of the colour-over-life gradient, at a fraction of the particle's life.
struct ParticleColorKey {
    float time = 0;
    Color color{1, 1, 1, 1};
};

// A key of the size-over-life curve: the start size times `multiplier`.
struct ParticleSizeKey {
    float time = 0;
    float multiplier = 1;
};

// Where particles live once emitted: moving with the system, or left behind in the world.
enum class ParticleSimulationSpace { Local, World };

// Template forms (ParticleComponents.cpp): {"time": 0, "count": 10,
// "cycles": 1, "interval": 0.01}; {"time": 0.5, "color": [r, g, b, a]};
// {"time": 1, "multiplier": 0}.
void from_json(const nlohmann::json& j, ParticleBurst& burst);
void from_json(const nlohmann::json& j, ParticleColorKey& key);
void from_json(const nlohmann::json& j, ParticleSizeKey& key);

// What the renderer draws of one particle: world position, size and colour.
struct ParticleView {
    Vec3 position{0, 0, 0};
    float size = 1;
    Color color{1, 1, 1, 1};
};

// Emits and simulates short-lived particles from its object's position, in a
// cone of `spreadAngle` degrees around the object's forward (+z) axis. A
// cycle lasts `duration` seconds (repeated when looping) and emits at
// `rateOverTime` per second plus its bursts. Each particle draws its
// lifetime, speed and size uniformly from the ranges, then falls with
// `gravityModifier` times the world's gravity while its size and colour
// follow the curves over its life. Draws come from the shared engine::Random,
// so a seeded run repeats exactly. Simulated in Update by game time; an
// inactive object freezes its particles.
//
// Template fields: "duration", "looping", "playOnAwake", "startLifetime",
// "startSpeed", "startSize" (each a (min, max) range), "startColor",
// "spreadAngle", "gravityModifier", "simulationSpace", "maxParticles",
// "rateOverTime", "bursts", "sizeOverLifetime", "colorOverLifetime".
class ParticleSystem : public Component {
public:
    static constexpr float GRAVITY = 9.81f;
    // Particles a system has room for from its creation: more than any of the
    // game's effects keeps alive, so a pooled effect's first burst in play
    // allocates nothing. A larger maxParticles gets its room when enabled.
    static constexpr std::size_t RESERVED_PARTICLES = 128;

    ParticleSystem();
    ~ParticleSystem() override;

    // Starts a cycle (or carries on if already playing) and emission.
    void Play();
    // Stops emitting; particles already out live on until their end.
    void Stop();
    // Removes every particle at once; playback state is unchanged.
    void Clear();
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    bool isEmitting() const { return _playing && _emitting; }
    // Seconds into the current cycle.
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // The live particles in world space, for drawing.
    const std::vector<ParticleView>& Particles() const;
    // Every enabled system on an active object, in creation order (the frame
    // builder's list, so it need not search the world).
    static const std::vector<ParticleSystem*>& Enabled();

    // Lists the template fields (see the class comment).
    static void Describe(TypeBuilder<ParticleSystem>& type);

    // --- settings (template fields) ---
    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    Vec2 startLifetime{1, 1};
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};
    Color startColor{1, 1, 1, 1};
    float spreadAngle = 25;
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    std::vector<ParticleSizeKey> sizeOverLifetime;
    std::vector<ParticleColorKey> colorOverLifetime;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        Vec3 position{0, 0, 0}; // in the simulation space
        Vec3 velocity{0, 0, 0};
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
    };

    void Simulate(float dt);
    void EmitDue(float from, float to);
    void EmitOne();
    float SizeAt(float life) const;
    Color ColorAt(float life) const;

    std::vector<Particle> _particles;
    mutable std::vector<ParticleView> _view;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0;
    float _rateCarry = 0;
};

} // namespace engine

template <> struct engine::EnumTable<engine::ParticleSimulationSpace> {
    static constexpr engine::EnumEntry<engine::ParticleSimulationSpace> entries[] = {
        {engine::ParticleSimulationSpace::Local, "Local"},
        {engine::ParticleSimulationSpace::World, "World"},
    };
};
