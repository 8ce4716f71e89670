#pragma once

namespace engine {

// Registers the physics components with the component registry so templates
// can name them: "Rigidbody2D", "CircleCollider2D", "BoxCollider2D".
void RegisterPhysicsComponents();

} // namespace engine
