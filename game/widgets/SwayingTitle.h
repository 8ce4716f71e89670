#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace game {

// A 3D title that sways from side to side for ever: from creation its own
// transform turns to (-10, -200, 0) and back to (-10, -160, 0), 1.5 s each way,
// linearly, the sequence restarting at each loop. Stops when destroyed.
class SwayingTitle : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence _sway;
};

} // namespace game
