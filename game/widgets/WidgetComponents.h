#pragma once

namespace game {

// Registers the interface widgets (show/hide groups, animators, previews,
// buttons and the crystal flight) for scene data.
void RegisterWidgetComponents();

} // namespace game
