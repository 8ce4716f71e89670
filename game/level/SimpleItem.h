#pragma once

#include "engine/assets/TypeBuilder.h"
#include "game/level/BaseChunkItem.h"

namespace game {

// An ordinary chunk item.
class SimpleItem : public BaseChunkItem {
public:
    static void Describe(engine::TypeBuilder<SimpleItem>& type) { type.template Inherit<BaseChunkItem>(); }
};

} // namespace game
