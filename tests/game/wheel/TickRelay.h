#pragma once

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "game/common/ApplicationObserver.h"

namespace wheel_tests {

// Raises the game's per-frame tick the way the application observer does,
// without running the whole start-up sequence of the game.
class TickRelay : public engine::Component {
public:
    void Update() override { game::ApplicationObserver::MonoUpdate.Raise(engine::Time::deltaTime()); }
};

} // namespace wheel_tests
