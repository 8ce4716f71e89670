/*
 * Keeps finished objects for reuse in two separate pools that share one state: one keyed by exact
 * class, the other by template id. Init must run first, since it fills the template tables from
 * which new objects are cloned. A request takes the oldest live parked object or else clones the
 * template; a release moves the object under a persistent root, queues it, notifies it and
 * deactivates it. Only the id pool records what is in use and activates what it hands out.
 */
#include "game/pool/PoolObjects.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Templates.h"
#include "engine/assets/TypeName.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/pool/IGetInPool.h"
#include "game/pool/IReturnToPool.h"
#include "game/pool/PoolObjectsStorage.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {
using engine::Component;
using engine::GameObject;
using engine::Ref;

// Templates are instantiated once, at Init, into an inactive persistent
// holder: the live copy tells the pool the template's class and id, and every
// pooled object is cloned from it (no component of a copy there ever runs).
constexpr const char* TEMPLATE_HOLDER_NAME = "PoolObjects.Templates";

// The references can outlive their objects, so readers check Get() before use. Here `pool` holds
// objects parked by class, `poolReady` those parked by id and `poolUsed` those handed out by id.
struct PoolState {
    Ref<PoolObjects> instance;
    Ref<GameObject> templateHolder;
    std::unordered_map<std::type_index, Ref<GameObject>> templatesByType;
    std::unordered_map<std::int32_t, Ref<GameObject>> templatesById;
    std::unordered_map<std::type_index, PoolObjects::ParkedList> pool;
    std::unordered_map<std::int32_t, PoolObjects::ParkedList> poolReady;
    std::unordered_map<std::int32_t, PoolObjects::UsedList> poolUsed;
    // Objects made, for the room the pool root keeps among its children.
    std::size_t made = 0;
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
PoolState& S() {
    static PoolState state;
    return state;
}

// The template tables go too, so nothing can be cloned after a reset until Init has run again.
const engine::ResetHook RESET{[] { S() = PoolState{}; }};

// The pooled component of an object: the first one implementing IPoolable.
Component* PooledComponent(const GameObject& object) {
    return dynamic_cast<Component*>(object.GetComponent<IPoolable>());
}

// A null item is fine: the cast of null gives null and nobody is told.
void NotifyGet(Component* item) {
    if (auto* listener = dynamic_cast<IGetInPool*>(item))
        listener->OnGetInPool();
}

void NotifyReturn(Component* item) {
    if (auto* listener = dynamic_cast<IReturnToPool*>(item))
        listener->OnReturnToPool();
}

// Takes the first live object off the front of a parked list.
Component* PopFront(PoolObjects::ParkedList& list) {
    // An object destroyed while parked leaves a dead entry behind; it is discarded here and the
    // search goes on to the next oldest.
    while (!list.empty()) {
        Component* item = list.front().Get();
        list.pop_front();
        if (item && !item->IsDestroyed())
            return item;
    }
    return nullptr;
}

GameObject& TemplateHolder() {
    PoolState& s = S();
    if (GameObject* holder = s.templateHolder.Get())
        return *holder;
    GameObject* holder = GameObject::Create(TEMPLATE_HOLDER_NAME);
    // Switched off before any template is put under it, so the copies are never active in the
    // hierarchy.
    holder->SetActive(false);
    engine::SceneManager::DontDestroyOnLoad(holder);
    s.templateHolder = holder;
    return *holder;
}

// Counts an object the pool has just made and gives the root it is parked
// under room for it now, while the world grows anyway: parking it again in
// play then never grows the root's child list.
void CountMade() {
    // The count only grows, up to a reset, so the reserve covers the case of every object made
    // being parked at the same time.
    PoolObjects::Instance()->GetTransform().ReserveChildren(static_cast<int>(++S().made));
}

// Parks under the pool root at its origin, keeping the world pose until the position is reset.
void ParkUnderRoot(Component& item) {
    engine::Transform& transform = item.GetTransform();
    transform.SetParent(&PoolObjects::Instance()->GetTransform(), true);
    transform.SetLocalPosition(engine::Vec3(0, 0, 0));
}
} // namespace

// The root is made on first use and again after it was destroyed, so callers need no set-up step
// and should not hold on to the pointer across scene changes.
PoolObjects* PoolObjects::Instance() {
    PoolState& s = S();
    if (PoolObjects* pool = s.instance.Get())
        return pool;
    GameObject* root = GameObject::Create(ROOT_NAME);
    root->transform().SetPosition(ROOT_POSITION);
    engine::SceneManager::DontDestroyOnLoad(root);
    s.instance = root->AddComponent<PoolObjects>();
    return s.instance.Get();
}

void PoolObjects::Init() {
    PoolState& s = S();
    const PoolObjectsStorage& storage = PoolObjectsStorage::Instance();
    // Copied because the second list is appended to it; the storage itself stays unchanged.
    std::vector<std::string> paths = storage.ObjectsInPool;
    paths.insert(paths.end(), storage.NormObjectsInPool.begin(), storage.NormObjectsInPool.end());
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        GameObject* prototype = engine::Templates::Instantiate(path, &TemplateHolder().transform());
        if (!prototype)
            continue;
        bool registered = false;
        // The id is tried first, so a template that has a new id is registered by id alone and
        // cannot be requested by class.
        if (auto* withId = prototype->GetComponent<IPoolableID>();
            withId && !s.templatesById.contains(withId->Id())) {
            s.templatesById.emplace(withId->Id(), prototype);
            registered = true;
        } else if (Component* pooled = PooledComponent(*prototype)) {
            // The first template of a class wins: emplace keeps an existing entry and returns
            // false, which sends this copy to be destroyed below.
            registered = s.templatesByType.emplace(pooled->TypeId(), prototype).second;
        } else {
            engine::Log::ErrorF("PoolObjects: template \"{}\" has no pooled component", path);
        }
        // Init runs inside the start-up callbacks: the copy goes at the end of the frame.
        if (!registered)
            GameObject::Destroy(prototype);
    }
}

// Nothing here activates a parked object; that is left to the caller, as EffectPool does after
// placing it.
Component* PoolObjects::GetByType(std::type_index type) {
    PoolState& s = S();
    if (auto it = s.pool.find(type); it != s.pool.end()) {
        if (Component* item = PopFront(it->second)) {
            // Cleared on the way out, otherwise the next Release would take the object for parked
            // and never queue it again.
            if (auto* poolable = dynamic_cast<IPoolable*>(item))
                poolable->_inTypeQueue = false;
            NotifyGet(item);
            return item;
        }
    }
    return CreateByType(type);
}

Component* PoolObjects::CreateByType(std::type_index type) {
    PoolState& s = S();
    const auto it = s.templatesByType.find(type);
    GameObject* prototype = it == s.templatesByType.end() ? nullptr : it->second.Get();
    if (!prototype) {
        engine::Log::Error("Prefab not found with type = " + engine::TypeName(type));
        return nullptr;
    }
    GameObject* object = engine::Instantiate(*prototype, &Instance()->GetTransform());
    if (!object)
        return nullptr;
    object->transform().SetPosition(engine::Vec3(0, 0, 0));
    object->transform().SetRotation(engine::Quat(1, 0, 0, 0));
    Component* item = PooledComponent(*object);
    CountMade();
    // Room is made under the same key that Release uses, so parking this object later does not
    // allocate.
    if (item)
        s.pool[item->TypeId()].RoomForOneMore();
    NotifyGet(item);
    return item;
}

// Parks an object under its class. The queue must hold it at most once, or two later requests
// would be given the same object.
void PoolObjects::Release(Component* poolableObject, bool changeScale) {
    if (!poolableObject) {
        engine::Log::Error("PoolObjects: Release of nothing");
        return;
    }
    ParkUnderRoot(*poolableObject);
    // ParkUnderRoot resets only the position, so a scale left by the last user is undone here on
    // request.
    if (changeScale)
        poolableObject->GetTransform().SetLocalScale(engine::Vec3(1, 1, 1));
    ParkedList& queue = S().pool[poolableObject->TypeId()];
    if (auto* poolable = dynamic_cast<IPoolable*>(poolableObject)) {
        // The exchange marks the object as parked and returns the earlier mark in one step; a
        // repeated release finds true and skips the push, without searching the queue.
        if (!std::exchange(poolable->_inTypeQueue, true))
            queue.push_back(poolableObject);
    } else if (std::none_of(queue.begin(), queue.end(),
                            [&](const Ref<Component>& parked) { return parked.Get() == poolableObject; })) {
        queue.push_back(poolableObject);
    }
    // Listeners run while the object has not yet been switched off by this call, so they can stop
    // routines and particles first.
    NotifyReturn(poolableObject);
    poolableObject->GetGameObject().SetActive(false);
}

Component* PoolObjects::GetById(std::int32_t id) {
    PoolState& s = S();
    // Indexing creates an empty list for an id not seen before, so an unknown id simply falls
    // through to CreateById.
    ParkedList& ready = s.poolReady[id];
    // Objects destroyed by someone else are dropped; the first live one is handed out.
    while (!ready.empty() && !ready.front().Get())
        ready.pop_front();
    // The object is not popped here: AddInUsedCore removes the front entry itself when its second
    // argument is true.
    if (!ready.empty())
        return AddInUsedCore(ready.front().Get(), true);
    Component* created = CreateById(id);
    // A new object was never in the ready list, so false keeps AddInUsedCore from removing some
    // other entry.
    return created ? AddInUsedCore(created, false) : nullptr;
}

Component* PoolObjects::CreateById(std::int32_t id) {
    PoolState& s = S();
    const auto it = s.templatesById.find(id);
    GameObject* prototype = it == s.templatesById.end() ? nullptr : it->second.Get();
    if (!prototype) {
        engine::Log::Error("Prefab not found with id = " + std::to_string(id));
        return nullptr;
    }
    GameObject* object = engine::Instantiate(*prototype, &Instance()->GetTransform());
    if (!object)
        return nullptr;
    // Unlike the class path, which resets to the world origin, a clone by id keeps the local pose
    // its template was authored with.
    object->transform().SetLocalPosition(prototype->transform().localPosition());
    object->transform().SetLocalRotation(prototype->transform().localRotation());
    object->transform().SetLocalScale(prototype->transform().localScale());
    auto* withId = object->GetComponent<IPoolableID>();
    // IPoolableID is not derived from Component, so only a run-time cast can cross between them;
    // null stays null and GetById passes it on.
    Component* item = dynamic_cast<Component*>(withId);
    // The used list grows only as a new object is made (all others in use), so needs no room made here.
    CountMade();
    s.poolReady[id].RoomForOneMore();
    // AddInUsedCore notifies again on hand-out, so OnGetInPool runs twice for a new object and
    // once for a reused one.
    NotifyGet(item);
    return item;
}

// With needRemove set, the item must be the front of its id's ready list, because the front is
// what gets removed.
Component* PoolObjects::AddInUsedCore(Component* item, bool needRemove) {
    auto* withId = dynamic_cast<IPoolableID*>(item);
    if (!withId) {
        engine::Log::Error("PoolObjects: AddInUsed of an object without a template id");
        return nullptr;
    }
    PoolState& s = S();
    const std::int32_t id = withId->Id();
    s.poolUsed[id].emplace_back(item);
    if (needRemove) {
        if (auto it = s.poolReady.find(id); it != s.poolReady.end() && !it->second.empty())
            it->second.pop_front();
    }
    // Told before activation, so a listener can prepare the object before this call switches it
    // on.
    NotifyGet(item);
    item->GetGameObject().SetActive(true);
    return item;
}

void PoolObjects::AddInReady(Component* item) {
    auto* withId = dynamic_cast<IPoolableID*>(item);
    if (!withId) {
        engine::Log::Error("PoolObjects: AddInReady of an object without a template id");
        return;
    }
    PoolState& s = S();
    const std::int32_t id = withId->Id();
    if (auto it = s.poolUsed.find(id); it != s.poolUsed.end() && !it->second.empty())
        it->second.pop_back();
    s.poolReady[id].push_back(item);
}

void PoolObjects::ReleaseID(Component* poolableObject) {
    // Null fails this cast as well, so it is logged and turned away before anything dereferences
    // it.
    if (!dynamic_cast<IPoolableID*>(poolableObject)) {
        engine::Log::Error("PoolObjects: ReleaseID of an object without a template id");
        return;
    }
    AddInReady(poolableObject);
    // The scale is left as it is on this path; only the parent and the local position change.
    ParkUnderRoot(*poolableObject);
    NotifyReturn(poolableObject);
    poolableObject->GetGameObject().SetActive(false);
}

// A live view for reading: its lists may still contain references to destroyed objects, which are
// dropped only when a request reaches them.
const std::unordered_map<std::type_index, PoolObjects::ParkedList>& PoolObjects::Pool() {
    return S().pool;
}
const std::unordered_map<std::int32_t, PoolObjects::ParkedList>& PoolObjects::PoolReady() {
    return S().poolReady;
}
const std::unordered_map<std::int32_t, PoolObjects::UsedList>& PoolObjects::PoolUsed() {
    return S().poolUsed;
}

void PoolObjects::OnDestroy() {
    PoolState& s = S();
    // A root that has already been replaced must not clear the reference to its successor.
    if (s.instance.Get() == this)
        s.instance = Ref<PoolObjects>();
}

} // namespace game
