#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks one alternative look of an object; carries no behaviour.
class Skin : public engine::Component {};

} // namespace game
