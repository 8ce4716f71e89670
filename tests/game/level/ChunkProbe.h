#pragma once

#include "engine/scene/Component.h"
#include "game/common/IRandomable.h"
#include "game/common/IResetable.h"

namespace level_test {

// Stands on a test chunk and counts how often its chunk resets and re-randomises it.
class ChunkProbe : public engine::Component, public game::IResetable, public game::IRandomable {
public:
    int resets = 0;
    int randomViews = 0;
    void ResetState() override { ++resets; }
    void RandomView() override { ++randomViews; }
};

} // namespace level_test
