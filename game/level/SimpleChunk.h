#pragma once

#include "engine/assets/TypeBuilder.h"
#include "game/level/BaseChunk.h"
#include "game/pool/IGetInPool.h"
#include "game/pool/IReturnToPool.h"

namespace game {

// A middle or finish chunk: the pool re-randomises its objects whenever it
// hands the chunk out, and resets them whenever the chunk is parked.
class SimpleChunk : public BaseChunk, public IGetInPool, public IReturnToPool {
public:
    void OnGetInPool() override { RandomView(); }
    void OnReturnToPool() override { RestartObjects(); }

    static void Describe(engine::TypeBuilder<SimpleChunk>& type) { type.template Inherit<BaseChunk>(); }
};

} // namespace game
