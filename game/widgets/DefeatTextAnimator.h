#pragma once

#include "game/widgets/SwayingTitle.h"

namespace game {

// The 3D "defeat" title of the lose page, swaying.
class DefeatTextAnimator : public SwayingTitle {};

} // namespace game
