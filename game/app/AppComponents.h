#pragma once

namespace game {

// Registers the application frame's component types (the observer and the
// game controller) so that the game scene can name them.
void RegisterAppComponents();

} // namespace game
