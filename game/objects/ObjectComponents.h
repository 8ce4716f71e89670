#pragma once

namespace game {

// Registers the level objects' component types (crushables, obstacles,
// pickups) so templates can name them.
void RegisterObjectComponents();

} // namespace game
