#pragma once

namespace game {

// Registers the camera component types so scenes can name them.
void RegisterCameraComponents();

} // namespace game
