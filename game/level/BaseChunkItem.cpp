/*
 * Switches the parts of a chunk item on and off together and converts its placement to and from a
 * record. Awake sorts the listed components into three typed lists, which Show and Hide then walk.
 * GetItemData and SetItemData are the two directions of saving and rebuilding an arrangement.
 */
#include "game/level/BaseChunkItem.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace game {
namespace {

template <typename T> void AddOnce(std::vector<T*>& set, T* item) {
    if (std::find(set.begin(), set.end(), item) == set.end())
        set.push_back(item);
}

template <typename T> void SetAllEnabled(const std::vector<T*>& parts, bool enabled) {
    for (T* part : parts)
        part->SetEnabled(enabled);
}

} // namespace

void BaseChunkItem::Describe(engine::TypeBuilder<BaseChunkItem>& type) {
    type.Field("Components", &BaseChunkItem::Components)
        .Field("IsHidable", &BaseChunkItem::IsHidable)
        .Field("_Id", &BaseChunkItem::_Id);
}

void BaseChunkItem::Awake() {
    CollectComponents();
}

std::int32_t BaseChunkItem::Id() const {
    // Logged on each call, so Valid and GetItemData report a missing id as well. The negative id
    // is still returned.
    if (_Id < 0)
        engine::Log::Error("Нет префаба " + GetGameObject().name() + ", объект не будет сохранен!");
    return _Id;
}

bool BaseChunkItem::Valid() const {
    return Id() >= 0;
}

// The lists are not cleared first, so a repeated call only adds parts that are new. Walking from
// the end, a list A, B, C, A is kept as A, C, B. Empty slots are skipped.
void BaseChunkItem::CollectComponents() {
    for (auto it = Components.rbegin(); it != Components.rend(); ++it) {
        engine::Component* part = *it;
        if (!part)
            continue;
        if (auto* renderer = dynamic_cast<engine::RendererComponent*>(part))
            AddOnce(_Renderer, renderer);
        else if (auto* collider = dynamic_cast<engine::Collider2D*>(part))
            AddOnce(_Collider, collider);
        else
            AddOnce(_Behaviour, part);
    }
}

// Enables every collected part, including any that the template had switched off, and does not
// look at IsHidable.
void BaseChunkItem::Show() {
    SetAllEnabled(_Renderer, true);
    SetAllEnabled(_Collider, true);
    SetAllEnabled(_Behaviour, true);
}

void BaseChunkItem::Hide() {
    if (!IsHidable)
        return;
    SetAllEnabled(_Renderer, false);
    SetAllEnabled(_Collider, false);
    SetAllEnabled(_Behaviour, false);
}

ItemData BaseChunkItem::GetItemData() {
    _itemData.Id = Id();
    _itemData.Set(GetTransform());
    return _itemData;
}

void BaseChunkItem::SetItemData(const ItemData& itemData, engine::Transform& parent) {
    _itemData = itemData;
    // The parent comes first: the record's placement is local to it, and moving the item
    // afterwards while keeping its world position would change those local values.
    GetTransform().SetParent(&parent, true);
    _itemData.Load(GetTransform());
}

} // namespace game
