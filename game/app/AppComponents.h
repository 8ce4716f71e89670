#pragma once

namespace game {

// Registers the application frame's component types (the observer and the
// game controller) so that the game scene can name them, and hands the frame
// the start-up sequence it runs when the observer is created.
void RegisterAppComponents();

} // namespace game
