#pragma once

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

// Hooks of the frame where engine modules (physics, input, routines, tweens,
// rendering) plug in, in the order they run within World::Step.
enum class FramePhase {
    PhysicsStep, // once per fixed step, after FixedUpdate: simulate and deliver triggers
    Input,       // once per frame, before Update: sample input
    Routines,    // after Update: resume routines waiting for a frame or for time
    Tweens,      // after routines
    Render,      // after LateUpdate
    EndOfFrame,  // after rendering: routines waiting for the end of the frame
};

// The per-frame callbacks of components.
enum class FrameCallback : std::uint8_t { FixedUpdate, Update, LateUpdate };

// Owner of every game object and the driver of the component lifecycle. One
// World exists per process; all of it is static so components need no
// reference. World::Step runs one frame in the engine's fixed order:
//
//   pending scene operations, 0..n fixed steps (FixedUpdate, PhysicsStep hooks),
//   Input hooks, Start of new components, Update, Routines hooks, Tweens hooks,
//   LateUpdate, Render hooks, EndOfFrame hooks, deferred destroys.
class World {
public:
    // Runs one frame that lasted `realSeconds` (capped at a third of a second).
    static void Step(double realSeconds);
    // When the current (or last) Step began, in seconds of the steady clock:
    // the renderer measures a frame's work from here, the loop's sleep aside.
    static double frameStartSeconds();
    // Adds a hook that runs in its phase until the connection it returns is
    // disconnected or destroyed. Hooks of one phase run in order of addition.
    [[nodiscard]] static ScopedConnection AddHook(FramePhase phase, std::function<void()> hook);

    // Live components of type T in the loaded scenes, in creation order.
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : Components())
            if (c && !c->IsDestroyed() && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c))
                    out.push_back(t);
        return out;
    }
    template <typename T> static T* FindObjectOfType(bool includeInactive = false) {
        for (Component* c : Components())
            if (c && !c->IsDestroyed() && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c))
                    return t;
        return nullptr;
    }
    static const std::vector<Component*>& Components();
    static std::size_t ObjectCount();
    static std::vector<GameObject*> AllObjects();

    // Raised before a component stops running (disabled, deactivated or
    // destroyed): routines owned by it stop here.
    static Event<Component&>& ComponentDeactivated();
    // Raised when a component is about to be freed.
    static Event<Component&>& ComponentFreed();

    // Destroys every object now and clears hooks' state; part of Reset::All.
    // Every OnDestroy runs before any object is freed.
    static void Clear();

    // --- used by GameObject and SceneManager ---
    static GameObject* NewObject(std::string name);
    static void RegisterComponent(Component* component);
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
    static void DestroyNow(GameObject* object);
    // Destroys these objects with their subtrees now, in two phases: every
    // OnDestroy first, while every one of them still exists, then every free.
    static void DestroyNow(const std::vector<GameObject*>& roots);
    static void FlushDestroys();
    // True while the world runs lifecycle callbacks (Awake, OnEnable, OnDisable,
    // OnDestroy) or a frame (World::Step and its hooks).
    static bool InCallback();
    // Runs Awake/OnEnable or OnDisable of one component as its state demands.
    static void RefreshComponent(Component& component);
    // A component's class has no `callback` of its own: it is called no more.
    static void SkipCallback(Component& component, FrameCallback callback);
    // Components the frame runs `callback` on now (started, enabled, active, overriding it).
    static std::size_t RunningCount(FrameCallback callback);

private:
    // Disables the subtree of `object` and runs the OnDestroy of each of its components.
    static void NotifyDestroy(GameObject& object);
    // Frees the subtree of `object`, whose components have been told.
    static void Free(GameObject& object);
};

} // namespace engine
