#pragma once

#include "engine/scene/Object.h"

#include <cstdint>
#include <string>
#include <typeindex>

namespace engine {

class GameObject;
class Transform;
class Collider2D;

// Base of every behaviour attached to a GameObject. The engine calls the
// lifecycle operations below; override the ones you need.
//
//   Awake      once, when the component first exists on an active object
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first Update
//   FixedUpdate, Update, LateUpdate   while enabled and active
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, when destroyed (Destroy is deferred to the end of the frame)
//
// Components are owned by their GameObject; hold a Ref<T> when a pointer may
// outlive its target.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    // The enabled flag of this component (active objects only run enabled components).
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }
    // Rises with every component made: the order the frame callbacks run in.
    std::uint64_t creationSerial() const { return _serial; }

    // Shortcuts to the owner's components.
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Runtime type identity of the exact class.
    std::type_index TypeId() const { return typeid(*this); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty frame callbacks tell the world that a class has none of its
    // own, and it stops calling them: an override must not call these.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A collider of this object began to touch a trigger, or this object's
    // trigger was entered. Delivered after the physics step, so handlers may
    // destroy, deactivate or re-parent anything.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

private:
    friend class GameObject;
    friend class World;
    friend struct WorldInternals;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable called and OnDisable not yet
    bool _destroyed = false;
    std::size_t _worldIndex = 0;
    // Creation order, which is the order the frame callbacks run in.
    std::uint64_t _serial = 0;
    // Frame callbacks found not overridden, and the world's run lists this component is on.
    std::uint8_t _noCallbacks = 0;
    std::uint8_t _inRunLists = 0;
};

} // namespace engine

// Component's template shortcuts are defined once GameObject is complete.
#include "engine/scene/GameObject.h"
