#pragma once

#include "engine/assets/TypeBuilder.h"
#include "game/level/BaseChunk.h"
#include "game/level/IStartChunk.h"

namespace game {

// The first chunk of every level: carries the wheel's spawn point. The pool
// neither re-randomises nor resets it; a restart in place still resets it.
class StartChunk : public BaseChunk, public IStartChunk {
public:
    // The spawn point, set in the template.
    engine::Transform* _startPosition = nullptr;

    engine::Transform* GetSpawnPlayerPosition() override { return _startPosition; }

    static void Describe(engine::TypeBuilder<StartChunk>& type) {
        type.template Inherit<BaseChunk>().Field("_startPosition", &StartChunk::_startPosition);
    }
};

} // namespace game
