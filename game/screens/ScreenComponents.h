#pragma once

namespace game {

// Registers the pages, the page manager and the revive countdown for scene
// data, and the page operations that click lists may name.
void RegisterScreenComponents();

} // namespace game
