#include "engine/scene/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <vector>

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* object = World::NewObject(std::move(name));
    if (parent)
        object->_transform.SetParent(parent, false);
    else
        object->RefreshActive();
    return object;
}

void GameObject::Destroy(GameObject* object) {
    if (object)
        World::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component)
        World::QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    // Inside a callback the caller's own object, or one a handler further up
    // still uses, could be freed under it: such code calls Destroy.
    ENGINE_ASSERT(!World::InCallback(), "GameObject::DestroyImmediate inside a callback; use Destroy");
    if (object)
        World::DestroyNow(object);
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* o : World::AllObjects())
        if (o->activeInHierarchy() && !o->IsDestroyed() && o->name() == name)
            return o;
    return nullptr;
}

Scene* GameObject::scene() const {
    const Transform* t = &_transform;
    while (t->parent())
        t = t->parent();
    return t->GetGameObject()._scene;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActive();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    World::RegisterComponent(raw);
    World::RefreshComponent(*raw);
    return raw;
}

void GameObject::RefreshActive() {
    const Transform* parent = _transform.parent();
    const bool now =
        _activeSelf && !_destroyPending && (!parent || parent->GetGameObject().activeInHierarchy());
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    // Callbacks may add components or re-parent children: walk by index and
    // re-check the state of each child against the live hierarchy.
    for (std::size_t i = 0; i < _components.size(); ++i)
        World::RefreshComponent(*_components[i]);
    // The children are walked from a snapshot; the snapshots of the whole
    // recursion share one stack that keeps its capacity, so a change of
    // activity allocates nothing once the stack has grown to the deepest walk.
    static std::vector<Transform*> snapshots;
    const std::size_t from = snapshots.size();
    // Drops this walk's snapshot however the walk ends.
    struct Trim {
        std::size_t size;
        ~Trim() { snapshots.resize(size); }
    } trim{from};
    snapshots.insert(snapshots.end(), _transform.children().begin(), _transform.children().end());
    const std::size_t to = snapshots.size();
    for (std::size_t i = from; i < to; ++i) {
        Transform* child = snapshots[i];
        if (child->parent() == &_transform)
            child->GetGameObject().RefreshActive();
    }
}

void GameObject::RemoveDestroyedComponents() {
    std::erase_if(_components, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
}

} // namespace engine
