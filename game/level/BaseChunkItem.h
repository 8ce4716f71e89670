#pragma once

#include "engine/scene/Component.h"
#include "game/level/ItemData.h"
#include "game/pool/IPoolableID.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
class RendererComponent;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// One placeable thing inside a chunk template, known by the template id it
// was made from. It switches all its visible and physical parts on or off at
// once, and takes or restores a snapshot of its placement so an arrangement
// of items can be saved as data and rebuilt under a chunk's item container.
// Authoring operations: while levels are played the item only collects its
// parts when it is created.
class BaseChunkItem : public engine::Component, public IPoolableID {
public:
    // The parts to switch, set in the template.
    std::vector<engine::Component*> Components;
    // When false, Hide does nothing.
    bool IsHidable = true;
    // Template id of the item; -1 when the template sets none.
    std::int32_t _Id = -1;

    // The template id; a missing one (-1) is logged as an item that cannot be saved.
    std::int32_t Id() const override;
    // True when the item has a template id (a missing one is logged).
    bool Valid() const;

    // Sorts the listed parts into renderers, colliders and other switchable
    // components, walking the list from its end; each part is kept once.
    virtual void CollectComponents();
    // Enables the renderers, then the colliders, then the other parts.
    virtual void Show();
    // Disables them in the same order, unless the item is not hidable.
    virtual void Hide();

    // The item's record, refreshed from its id and its local transform.
    ItemData GetItemData();
    // Adopts the record, moves the item under `parent` and applies the record's local placement.
    void SetItemData(const ItemData& itemData, engine::Transform& parent);

    const std::vector<engine::RendererComponent*>& Renderers() const { return _Renderer; }
    const std::vector<engine::Collider2D*>& Colliders() const { return _Collider; }
    const std::vector<engine::Component*>& Behaviours() const { return _Behaviour; }

    static void Describe(engine::TypeBuilder<BaseChunkItem>& type);

    void Awake() override;

private:
    ItemData _itemData;
    std::vector<engine::RendererComponent*> _Renderer;
    std::vector<engine::Collider2D*> _Collider;
    std::vector<engine::Component*> _Behaviour;
};

} // namespace game
