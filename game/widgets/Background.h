#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks the background object of a page or of the 3D scene; carries no behaviour.
class Background : public engine::Component {};

} // namespace game
