/*
 * Lets a level be laid as a chain of chunks, each placed on the exit marker of the one before, and
 * refreshes the objects standing on them. Awake walks the hierarchy once and records what can be
 * reset or given a new look; RestartObjects and RandomView then work from those lists. The exit
 * marker, the item container and the renderer list are looked up on first use and cached.
 */
#include "game/level/BaseChunk.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "game/common/IRandomable.h"
#include "game/common/IResetable.h"
#include "game/level/ContentParent.h"
#include "game/level/NextPosition.h"

namespace game {

void BaseChunk::Describe(engine::TypeBuilder<BaseChunk>& type) {
    type.Field("ChunkType", &BaseChunk::ChunkType).Field("_Id", &BaseChunk::_Id);
}

// The lists are filled here only, so objects added to the chunk later are not reset or
// re-randomised.
void BaseChunk::Awake() {
    Collect(GetGameObject());
}

// Goes depth first, an object's own components before its children, which sets the order of later
// resets. A switched-off child is left out with everything below it.
void BaseChunk::Collect(const engine::GameObject& object) {
    // Children that are switched on count, even while the hierarchy is still
    // being activated around this Awake.
    for (const auto& c : object.components()) {
        if (c->IsDestroyed())
            continue;
        // The two tests are independent: a component with both interfaces lands in both lists.
        if (dynamic_cast<IResetable*>(c.get()))
            _resetables.emplace_back(c.get());
        if (dynamic_cast<IRandomable*>(c.get()))
            _myRandomamObjects.emplace_back(c.get());
    }
    for (engine::Transform* child : object.transform().children())
        if (child->GetGameObject().activeSelf())
            Collect(child->GetGameObject());
}

void BaseChunk::RandomView() {
    for (const auto& ref : _myRandomamObjects)
        if (auto* r = dynamic_cast<IRandomable*>(ref.Get()))
            r->RandomView();
}

void BaseChunk::RestartObjects() {
    for (const auto& ref : _resetables)
        if (auto* r = dynamic_cast<IResetable*>(ref.Get()))
            r->ResetState();
}

engine::Transform& BaseChunk::NextPoint() {
    if (_NextPoint && _NextPosition)
        return *_NextPoint;
    _NextPosition = GetComponentInChildren<NextPosition>();
    if (!_NextPosition) {
        // Made at the world origin and parented keeping that position, like
        // any object created at run time.
        engine::GameObject* marker = engine::GameObject::Create("#NextPosition");
        marker->transform().SetParent(&GetTransform(), true);
        _NextPosition = marker->AddComponent<NextPosition>();
    }
    _NextPoint = &_NextPosition->chashedTransform();
    return *_NextPoint;
}

// The previous chunk has to be in its final place already, because its exit is read in world
// space: with that exit at (0, 40, 0), this chunk's origin lands there. Lay chunks from first to
// last.
void BaseChunk::SetPosition(BaseChunk* previous) {
    if (!previous) {
        GetTransform().SetLocalPosition({0, 0, 0});
        return;
    }
    GetTransform().SetPosition(previous->NextPoint().position());
}

ContentParent& BaseChunk::ItemsParent() {
    if (m_ItemsParent)
        return *m_ItemsParent;
    m_ItemsParent = GetComponentInChildren<ContentParent>();
    if (!m_ItemsParent) {
        engine::GameObject* holder = engine::GameObject::Create("#ContentParent");
        holder->transform().SetParent(&GetTransform(), true);
        m_ItemsParent = holder->AddComponent<ContentParent>();
    }
    return *m_ItemsParent;
}

const std::vector<engine::RendererComponent*>& BaseChunk::CubesRender() {
    if (!_cubesFound) {
        // A separate flag, so that a chunk without renderers is not searched again on every call.
        _cubesFound = true;
        for (engine::Transform* child : GetTransform().children())
            if (auto* renderer = child->GetGameObject().GetComponent<engine::RendererComponent>())
                _cubesRender.push_back(renderer);
    }
    return _cubesRender;
}

// Also empties the list that callers of CubesRender hold by reference; the next call there
// searches afresh.
void BaseChunk::ResetCubes() {
    _cubesRender.clear();
    _cubesFound = false;
}

} // namespace game
