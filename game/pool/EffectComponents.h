#pragma once

namespace game {

// Registers the pooled effect component types so templates can name them.
void RegisterEffectComponents();

} // namespace game
