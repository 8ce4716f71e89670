#pragma once

namespace game {

// Registers the key rows, the crystal counters and the box progress bar for scene data.
void RegisterCounterComponents();

} // namespace game
