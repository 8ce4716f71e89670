#pragma once

#include "engine/assets/TypeBuilder.h"
#include "game/level/BaseChunkItem.h"

namespace game {

// A chunk item used while trying out arrangements.
class TestItem : public BaseChunkItem {
public:
    static void Describe(engine::TypeBuilder<TestItem>& type) { type.template Inherit<BaseChunkItem>(); }
};

} // namespace game
