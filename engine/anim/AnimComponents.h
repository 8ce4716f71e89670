#pragma once

namespace engine {

// Registers the animation components with the component registry so
// templates can name them: "Animator", "Animation".
void RegisterAnimComponents();

} // namespace engine
