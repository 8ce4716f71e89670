#pragma once

namespace engine {

// Registers the particle components with the component registry so
// templates can name them: "ParticleSystem".
void RegisterParticleComponents();

} // namespace engine
