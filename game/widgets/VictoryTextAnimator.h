#pragma once

#include "game/widgets/SwayingTitle.h"

namespace game {

// The 3D "victory" title of the finish page, swaying.
class VictoryTextAnimator : public SwayingTitle {};

} // namespace game
