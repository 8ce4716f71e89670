#pragma once

namespace game {

// Registers the progress bar and the level labels for scene data.
void RegisterProgressUiComponents();

} // namespace game
