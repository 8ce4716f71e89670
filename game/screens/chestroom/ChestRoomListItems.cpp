/*
 * Builds the chest cells on demand: asking for the list creates them if it is empty, and creation
 * hands each chest the transform its crystals fly to.
 */
#include "game/screens/chestroom/ChestRoomListItems.h"

#include "engine/assets/Templates.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/screens/chestroom/ChestRoomItem.h"
#include "game/widgets/MakeCells.h"

namespace game {

const std::vector<ChestRoomItem*>& ChestRoomListItems::Items() {
    // An empty list is the sole mark of "not created yet", so later calls return the same chests.
    if (_Items.empty())
        Create();
    return _Items;
}

void ChestRoomListItems::Create() {
    engine::Transform* parent = Parent ? Parent : &GetTransform();
    _Items = MakeCells<ChestRoomItem>(*this, _chestTemplate, *parent, SIZE);
    for (ChestRoomItem* item : _Items)
        item->SetGemFinish(GemCounter);
}

void ChestRoomListItems::Describe(engine::TypeBuilder<ChestRoomListItems>& type) {
    type.Field("GemCounter", &ChestRoomListItems::GemCounter)
        .Field("_chestTemplate", &ChestRoomListItems::_chestTemplate)
        .Field("Parent", &ChestRoomListItems::Parent);
}

} // namespace game
