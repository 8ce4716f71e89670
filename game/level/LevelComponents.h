#pragma once

namespace game {

// Registers the level's component types (chunks, exit markers, items, the
// generator and the way builder) so that templates and scenes can name them.
void RegisterLevelComponents();

} // namespace game
