/*
 * Builds the room's chests from a template on demand and keeps plain pointers to them. Items calls
 * Create while the vector is empty, so callers need no set-up call.
 */
#include "game/screens/chestroom/ChestRoomListItems.h"

#include "engine/assets/Templates.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/screens/chestroom/ChestRoomItem.h"

namespace game {

const std::vector<ChestRoomItem*>& ChestRoomListItems::Items() {
    if (_Items.empty())
        Create();
    return _Items;
}

void ChestRoomListItems::Create() {
    _Items.reserve(SIZE);
    // Without a Parent the chests go under this component's own transform.
    engine::Transform* parent = Parent ? Parent : &GetTransform();
    for (int i = 0; i < SIZE; ++i) {
        engine::GameObject* chest = engine::Templates::Instantiate(_chestTemplate, parent);
        ChestRoomItem* item = chest ? chest->GetComponent<ChestRoomItem>() : nullptr;
        if (!item) {
            engine::Log::ErrorF("ChestRoomListItems \"{}\": the chest template \"{}\" has no ChestRoomItem",
                                GetGameObject().name(), _chestTemplate);
            // Chests made so far stay in the list. If the first one fails the list stays empty, so
            // the next Items call tries again.
            return;
        }
        item->SetGemFinish(GemCounter);
        _Items.push_back(item);
    }
}

void ChestRoomListItems::Describe(engine::TypeBuilder<ChestRoomListItems>& type) {
    type.Field("GemCounter", &ChestRoomListItems::GemCounter)
        .Field("_chestTemplate", &ChestRoomListItems::_chestTemplate)
        .Field("Parent", &ChestRoomListItems::Parent);
}

} // namespace game
