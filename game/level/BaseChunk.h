#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/common/ChunkType.h"
#include "game/pool/IPoolableID.h"

#include <cstdint>
#include <vector>

namespace engine {
class RendererComponent;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

class ContentParent;
class NextPosition;

// The chunk side of laying a level: every chunk template carries one. It
// knows its kind and template id (the pool keeps chunks by that id), finds
// its exit marker, and resets or re-randomises the objects standing on it.
// Chunk objects belong to the pool; the way builder borrows them for a level.
class BaseChunk : public engine::Component, public IPoolableID {
public:
    // The kind of this template.
    game::ChunkType ChunkType = game::ChunkType::Toothpaste;
    // The template id, unique per template; -1 when the template sets none.
    std::int32_t _Id = -1;

    std::int32_t Id() const override { return _Id; }
    // Gives every random-look object on the chunk a new look, in hierarchy order.
    virtual void RandomView();

    // The exit marker's transform: the chunk's NextPosition, found on first
    // use; a chunk without one gets a "#NextPosition" child.
    engine::Transform& NextPoint();
    // Places the chunk: at local (0, 0, 0) with no previous chunk, otherwise
    // with its origin on the previous chunk's exit marker.
    void SetPosition(BaseChunk* previous);
    // Puts every resettable object on the chunk back to its initial state, in hierarchy order.
    void RestartObjects();

    // Authoring aid: the container of the chunk's items, found or created
    // ("#ContentParent") on first use.
    ContentParent& ItemsParent();
    // Authoring aid: the renderers of the chunk's direct children, in child
    // order, found on first use; ResetCubes forgets them.
    const std::vector<engine::RendererComponent*>& CubesRender();
    void ResetCubes();

    static void Describe(engine::TypeBuilder<BaseChunk>& type);

    void Awake() override;

private:
    // Gathers the resettable and random-look objects of `object` and its switched-on children.
    void Collect(const engine::GameObject& object);

    NextPosition* _NextPosition = nullptr;
    engine::Transform* _NextPoint = nullptr;
    ContentParent* m_ItemsParent = nullptr;
    std::vector<engine::RendererComponent*> _cubesRender;
    bool _cubesFound = false;
    // Resettable and random-look objects on the chunk, collected when it is
    // created; held as references so a removed object is skipped, not touched.
    std::vector<engine::Ref<engine::Component>> _resetables;
    std::vector<engine::Ref<engine::Component>> _myRandomamObjects;
};

} // namespace game
