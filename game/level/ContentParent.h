#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks the child object of a chunk under which the chunk's items are placed.
class ContentParent : public engine::Component {};

} // namespace game
