#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A node of the scene: a name, a tag, an active flag, a Transform and a list
// of components. Game objects are owned by the World; create them with
// GameObject::Create (or by instantiating a template) and remove them with
// Destroy, which is deferred to the end of the frame.
class GameObject : public Object {
public:
    // Creates an empty active object, a root of the active scene or a child of `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Marks the object (and its children) for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    // Marks a component for destruction at the end of the frame.
    static void Destroy(Component* component);
    // Destroys now. Only for tear-down code that runs outside callbacks; a
    // debug build asserts that no lifecycle callback or frame is running.
    static void DestroyImmediate(GameObject* object);
    // Finds an active object by name in the loaded scenes.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Changes the own active flag; OnEnable/OnDisable run for every component
    // of the subtree whose state changes, before this returns.
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyPending; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    // The scene this object belongs to (that of its root).
    Scene* scene() const;

    // Adds a component; Awake and OnEnable run at once if the object is active.
    template <typename T, typename... A> T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds an already constructed component (the registry creates them by name).
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <typename T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    template <typename T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                out.push_back(t);
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : _transform.children())
            if (T* t = child->GetGameObject().template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return;
        GetComponents(out);
        for (Transform* child : _transform.children())
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->GetGameObject().template GetComponent<T>())
                return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;
    explicit GameObject(std::string name);

    Component* Attach(std::unique_ptr<Component> component);
    // Re-evaluates activeInHierarchy of this subtree and runs the callbacks.
    void RefreshActive();
    void RemoveDestroyedComponents();

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr; // meaningful on roots; children follow their root
    std::size_t _worldIndex = 0;
};

} // namespace engine

namespace engine {
template <typename T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
} // namespace engine
