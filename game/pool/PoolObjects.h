#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/pool/IPoolable.h"
#include "game/pool/IPoolableID.h"
#include "game/pool/ParkedQueue.h"

#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace game {

// Keeps every reusable scene object of the game (chunks, the wheel, effects,
// paste particles). Objects are made from templates on first demand and, when
// released, parked inactive under the persistent pool root "PoolObjects" at
// (1000, 1000, 1000) instead of being destroyed. Two keying schemes live side
// by side:
//   by type - the exact class of the pooled component; parked objects of one
//             class wait in a first-in-first-out queue;
//   by id   - the template id the object reports through IPoolableID (chunks
//             whose templates share a class); parked objects of one id wait in
//             a ready list, handed-out ones are recorded in a used list.
// The pool owns what it made for the whole run (the root survives scene
// changes); callers borrow objects between a get and the matching release.
// All state is process-wide; every operation but Init is static. An object
// destroyed by someone else while borrowed or parked is dropped from the
// pool's lists rather than handed out again.
class PoolObjects : public engine::Component {
public:
    using ParkedList = ParkedQueue;
    using UsedList = std::vector<engine::Ref<engine::Component>>;

    static constexpr const char* ROOT_NAME = "PoolObjects";
    static constexpr engine::Vec3 ROOT_POSITION{1000, 1000, 1000};

    // The pool component on the pool root, which is made on first use.
    static PoolObjects* Instance();
    // Fills both template registries from PoolObjectsStorage; run once by the start-up sequence.
    void Init();

    // --- by type ---
    // A parked T (told OnGetInPool, still inactive) or a new one; null when T has no template.
    template <typename T> static T* Get() { return Checked<T>(GetByType(typeid(T))); }
    // As Get(), then re-parented under `parent` keeping its world pose. Not activated.
    template <typename T> static T* Get(engine::Transform* parent) {
        T* item = Get<T>();
        if (item)
            item->GetTransform().SetParent(parent, true);
        return item;
    }
    // As Get(parent), then placed at `localPosition` and activated.
    template <typename T> static T* Get(engine::Transform* parent, const engine::Vec3& localPosition) {
        T* item = Get<T>(parent);
        if (item) {
            item->GetTransform().SetLocalPosition(localPosition);
            item->GetGameObject().SetActive(true);
        }
        return item;
    }
    // As Get(parent), placed at `localPosition`, then turned to the world `rotation`. Not activated.
    template <typename T>
    static T* Get(engine::Transform* parent, const engine::Vec3& localPosition,
                  const engine::Quat& rotation) {
        T* item = Get<T>(parent);
        if (item) {
            item->GetTransform().SetLocalPosition(localPosition);
            item->GetTransform().SetRotation(rotation);
        }
        return item;
    }
    // As Get(), then moved to the world `position`. Not activated.
    template <typename T> static T* Get(const engine::Vec3& position) {
        T* item = Get<T>();
        if (item)
            item->GetTransform().SetPosition(position);
        return item;
    }
    // A new T from its type template under the pool root at the origin, in the
    // template's activation state; null (and logged) when T has no template.
    template <typename T> static T* Create() { return Checked<T>(CreateByType(typeid(T))); }
    // Parks an object under its exact runtime class: under the pool root at
    // local (0, 0, 0), unit scale when `changeScale`, told OnReturnToPool, then
    // deactivated. An object already parked is not queued twice.
    static void Release(engine::Component* poolableObject, bool changeScale);

    // --- by id ---
    // A parked object of template `id`, or a new one, told OnGetInPool and
    // activated. Null when no template has this id ("Prefab not found with
    // id = " is logged): the caller must abort what it was building.
    template <typename T> static T* Get(std::int32_t id) { return Checked<T>(GetById(id)); }
    // A new object from template `id` under the pool root, told OnGetInPool; null (and logged) without one.
    template <typename T> static T* Create(std::int32_t id) { return Checked<T>(CreateById(id)); }
    // Parks an id-keyed object: into its ready list, under the pool root at
    // local (0, 0, 0) (scale kept), told OnReturnToPool, then deactivated.
    // Release each object once per get: a second release lists it twice.
    static void ReleaseID(engine::Component* poolableObject);
    // Step of the id-keyed get: records `item` as used, takes it off the front
    // of its ready list when `needRemove`, tells it OnGetInPool and activates it.
    template <typename T> static T* AddInUsed(T* item, bool needRemove) {
        return static_cast<T*>(AddInUsedCore(item, needRemove));
    }
    // Step of ReleaseID: drops the last used record of the item's id and appends it to the ready list.
    static void AddInReady(engine::Component* item);

    // --- the pool's lists, read-only ---
    // Parked type-keyed objects by exact class.
    static const std::unordered_map<std::type_index, ParkedList>& Pool();
    // Parked id-keyed objects by template id.
    static const std::unordered_map<std::int32_t, ParkedList>& PoolReady();
    // Records of handed-out id-keyed objects by template id.
    static const std::unordered_map<std::int32_t, UsedList>& PoolUsed();

    void OnDestroy() override;

private:
    template <typename T> static T* Checked(engine::Component* component) {
        return dynamic_cast<T*>(component);
    }

    static engine::Component* GetByType(std::type_index type);
    static engine::Component* CreateByType(std::type_index type);
    static engine::Component* GetById(std::int32_t id);
    static engine::Component* CreateById(std::int32_t id);
    static engine::Component* AddInUsedCore(engine::Component* item, bool needRemove);
};

} // namespace game
