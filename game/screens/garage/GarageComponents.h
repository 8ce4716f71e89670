#pragma once

namespace game {

// Registers the garage page, its cells and the title face's control that opens it.
void RegisterGarageComponents();

} // namespace game
