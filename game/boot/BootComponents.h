#pragma once

namespace game {

// Registers the boot's own scene components (the scene's sun, the camera's
// feedback) for scene data.
void RegisterBootComponents();

} // namespace game
