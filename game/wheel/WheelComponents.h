#pragma once

namespace game {

// Registers the wheel and input component types so templates and scenes can name them.
void RegisterWheelComponents();

} // namespace game
