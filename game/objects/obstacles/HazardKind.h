#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace game {

// What kind of hazard a "Killer" collider belongs to, for the words the
// lose page has for the player: the barrier of a traffic light, the spikes
// of a tramline (armed by a switch beside them), or any other killer.
enum class HazardKind {
    Killer,
    RedLight,
    Spikes,
};

// The kind of the hazard whose collider sits on `killer`, read from the
// obstacle around it.
HazardKind HazardKindOf(const engine::GameObject& killer);

} // namespace game
