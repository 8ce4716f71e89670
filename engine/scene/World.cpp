#include "engine/scene/World.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/scene/RunList.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <unordered_set>

namespace engine {
namespace {
// Lists kept ready for destroys, and the room each starts with: enough for
// the small objects play destroys (effects, flying pictures) to be destroyed
// without taking memory the first time too.
constexpr std::size_t SPARE_LISTS = 4;
constexpr std::size_t SPARE_LIST_ROOM = 64;

template <typename T> void KeepSpares(std::vector<std::vector<T>>& spares) {
    spares.reserve(4 * SPARE_LISTS);
    for (std::size_t i = 0; i < SPARE_LISTS; ++i)
        spares.emplace_back().reserve(SPARE_LIST_ROOM);
}

struct WorldState {
    WorldState() {
        KeepSpares(spareObjectLists);
        KeepSpares(spareRefLists);
        KeepSpares(spareComponentLists);
    }

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;
    std::vector<Ref<GameObject>> pendingObjects;
    std::vector<Ref<Component>> pendingComponents;
    std::array<Event<>, 6> hooks;
    Event<Component&> componentDeactivated;
    Event<Component&> componentFreed;
    double fixedAccumulator = 0;
    double frameStart = 0;
    // How deep the world is in lifecycle callbacks and frame hooks.
    int callbackDepth = 0;
    bool componentsDirty = false;
    std::uint64_t creationSerial = 0;
    // What the frame walks: per frame callback, the running components that
    // have one; and the enabled components still waiting for their Start.
    std::array<RunList, 3> running;
    RunList startPending;
    // Emptied lists that destroying objects borrows (see Borrowed), with the
    // room they grew to; a handful, since destroys nest only as deep as
    // destroy handlers destroy.
    std::vector<std::vector<GameObject*>> spareObjectLists;
    std::vector<std::vector<Ref<GameObject>>> spareRefLists;
    std::vector<std::vector<Ref<Component>>> spareComponentLists;
};

// Bits 0 to 2 of `_inRunLists` stand for the three `running` lists, so the fourth bit is free for
// this one.
constexpr std::uint8_t START_PENDING_BIT = 1 << 3;

WorldState& W() {
    static WorldState state;
    return state;
}

std::vector<std::vector<GameObject*>>& Spares(GameObject*) {
    return W().spareObjectLists;
}
std::vector<std::vector<Ref<GameObject>>>& Spares(Ref<GameObject>) {
    return W().spareRefLists;
}
std::vector<std::vector<Ref<Component>>>& Spares(Ref<Component>) {
    return W().spareComponentLists;
}

// A list borrowed from the world's spares for one call and given back,
// emptied but with its room, when the call ends: a frame that destroys
// objects reuses the lists of earlier destroys instead of making new ones.
// Calls nest (a destroy handler may destroy now), each borrowing its own.
template <typename T> class Borrowed {
public:
    Borrowed() {
        std::vector<std::vector<T>>& spares = Spares(T{});
        if (!spares.empty()) {
            list = std::move(spares.back());
            spares.pop_back();
        }
    }
    ~Borrowed() {
        list.clear();
        Spares(T{}).push_back(std::move(list));
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    std::vector<T> list;
};

// The world must be emptied before other holders reset, since OnDestroy
// handlers still talk to them.
const ResetHook RESET{[] { World::Clear(); }, Reset::Order::First};
} // namespace

// Helpers of World::Step that need the components' private lifecycle state.
struct WorldInternals {

    // Marks the code it spans as running inside the world's callbacks.
    struct InCallbacks {
        InCallbacks() { ++W().callbackDepth; }
        ~InCallbacks() { --W().callbackDepth; }
        InCallbacks(const InCallbacks&) = delete;
        InCallbacks& operator=(const InCallbacks&) = delete;
    };

    // Puts a component on the run lists its state calls for, and off the others.
    static void Track(Component& c) {
        WorldState& w = W();
        const bool live = c._enabledCalled && !c._destroyed;
        for (std::size_t k = 0; k < w.running.size(); ++k) {
            const auto bit = static_cast<std::uint8_t>(1u << k);
            // Example: for a live, started component with `_noCallbacks` at binary 010 and no list
            // joined yet, it joins lists 0 and 2, and `_inRunLists` becomes 101.
            const bool want = live && c._started && (c._noCallbacks & bit) == 0;
            if (want == ((c._inRunLists & bit) != 0))
                continue;
            if (want)
                w.running[k].Add(&c, c._serial);
            else
                w.running[k].Remove(&c, c._serial);
            c._inRunLists ^= bit;
        }
        const bool waiting = live && !c._started;
        if (waiting == ((c._inRunLists & START_PENDING_BIT) != 0))
            return;
        if (waiting)
            w.startPending.Add(&c, c._serial);
        else
            w.startPending.Remove(&c, c._serial);
        c._inRunLists ^= START_PENDING_BIT;
    }

    static void SkipCallback(Component& c, FrameCallback callback) {
        c._noCallbacks |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(callback));
        Track(c);
    }

    static void RunStartPending() {
        W().startPending.ForEach([](Component& c) {
            if (!c._started && c.isActiveAndEnabled()) {
                // Set before Track, which then moves the component from the waiting list to its
                // running lists, and before Start, so a nested call cannot start it twice.
                c._started = true;
                Track(c);
                c.Start();
            }
        });
    }

    static void ForEachRunning(FrameCallback callback, void (Component::*call)()) {
        W().running[static_cast<std::size_t>(callback)].ForEach([call](Component& c) { (c.*call)(); });
    }

    static void CompactComponents() {
        WorldState& w = W();
        if (!w.componentsDirty)
            return;
        // The remaining components are renumbered once the empty slots go, since FreeComponent
        // finds a component by its `_worldIndex`.
        std::erase(w.components, nullptr);
        for (std::size_t i = 0; i < w.components.size(); ++i)
            w.components[i]->_worldIndex = i;
        w.componentsDirty = false;
    }

    static void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
        // Parents come before their children; Free walks the result backwards and relies on this.
        out.push_back(&object);
        for (Transform* child : object.transform().children())
            CollectSubtree(child->GetGameObject(), out);
    }

    static void FreeComponent(Component& c) {
        WorldState& w = W();
        c._destroyed = true;
        Track(c);
        w.componentFreed.Raise(c);
        // The slot is compared as well as the index, so an outdated index cannot empty another
        // component's slot. The slot is left null, as closing the gap here would change the other
        // indices.
        if (c._worldIndex < w.components.size() && w.components[c._worldIndex] == &c) {
            w.components[c._worldIndex] = nullptr;
            w.componentsDirty = true;
        }
    }
};

namespace {
using I = WorldInternals;
} // namespace

void World::Step(double realSeconds) {
    WorldState& w = W();
    w.frameStart = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const I::InCallbacks inCallbacks;
    SceneManager::AdvanceOperations();
    const float dt = Time::BeginFrame(realSeconds);

    w.fixedAccumulator += dt;
    const double step = Time::FIXED_DELTA_TIME * Time::timeScale();
    while (step > 0 && w.fixedAccumulator + 1e-7 >= step) {
        w.fixedAccumulator -= step;
        I::RunStartPending();
        Time::SetInFixedStep(true);
        I::ForEachRunning(FrameCallback::FixedUpdate, &Component::FixedUpdate);
        w.hooks[static_cast<std::size_t>(FramePhase::PhysicsStep)].Raise();
        Time::AdvanceFixedTime();
        Time::SetInFixedStep(false);
    }

    w.hooks[static_cast<std::size_t>(FramePhase::Input)].Raise();
    I::RunStartPending();
    I::ForEachRunning(FrameCallback::Update, &Component::Update);
    w.hooks[static_cast<std::size_t>(FramePhase::Routines)].Raise();
    w.hooks[static_cast<std::size_t>(FramePhase::Tweens)].Raise();
    I::ForEachRunning(FrameCallback::LateUpdate, &Component::LateUpdate);
    w.hooks[static_cast<std::size_t>(FramePhase::Render)].Raise();
    w.hooks[static_cast<std::size_t>(FramePhase::EndOfFrame)].Raise();
    FlushDestroys();
}

void World::SkipCallback(Component& component, FrameCallback callback) {
    I::SkipCallback(component, callback);
}

std::size_t World::RunningCount(FrameCallback callback) {
    return W().running[static_cast<std::size_t>(callback)].size();
}

double World::frameStartSeconds() {
    return W().frameStart;
}

ScopedConnection World::AddHook(FramePhase phase, std::function<void()> hook) {
    return Connect(W().hooks[static_cast<std::size_t>(phase)], std::move(hook));
}

// May hold null slots until the next FlushDestroys compacts it.
const std::vector<Component*>& World::Components() {
    return W().components;
}
std::size_t World::ObjectCount() {
    return W().objects.size();
}

std::vector<GameObject*> World::AllObjects() {
    // A copy, so the caller may create or free objects while looping; pointers to objects freed
    // meanwhile must not be used.
    std::vector<GameObject*> out;
    out.reserve(W().objects.size());
    for (auto& o : W().objects)
        out.push_back(o.get());
    return out;
}

Event<Component&>& World::ComponentDeactivated() {
    return W().componentDeactivated;
}
Event<Component&>& World::ComponentFreed() {
    return W().componentFreed;
}

GameObject* World::NewObject(std::string name) {
    WorldState& w = W();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    object->_scene = SceneManager::GetActiveScene();
    object->_worldIndex = w.objects.size();
    GameObject* raw = object.get();
    w.objects.push_back(std::move(object));
    return raw;
}

void World::RegisterComponent(Component* component) {
    WorldState& w = W();
    component->_serial = ++w.creationSerial;
    component->_worldIndex = w.components.size();
    w.components.push_back(component);
}

void World::RefreshComponent(Component& c) {
    if (c._destroyed || !c._gameObject)
        return;
    const I::InCallbacks inCallbacks;
    const bool objectActive = c._gameObject->activeInHierarchy();
    if (objectActive && !c._awoken) {
        // Awake runs once, when the object is first active, even if the component itself is
        // disabled.
        c._awoken = true;
        c.Awake();
        // Awake may have destroyed the component or switched its object off; `_enabled` is read
        // after it for the same reason.
        if (c._destroyed || !c._gameObject->activeInHierarchy())
            return;
    }
    const bool shouldRun = objectActive && c._enabled;
    if (shouldRun && !c._enabledCalled) {
        // Flag and lists change before the callback, so a refresh started from OnEnable sees the
        // new state and does not call it again.
        c._enabledCalled = true;
        I::Track(c);
        c.OnEnable();
    } else if (!shouldRun && c._enabledCalled) {
        c._enabledCalled = false;
        I::Track(c);
        W().componentDeactivated.Raise(c);
        c.OnDisable();
    }
}

void World::QueueDestroy(GameObject* object) {
    if (object->_destroyPending)
        return;
    Borrowed<GameObject*> subtree;
    I::CollectSubtree(*object, subtree.list);
    for (GameObject* o : subtree.list)
        o->_destroyPending = true;
    W().pendingObjects.emplace_back(object);
}

void World::QueueDestroy(Component* component) {
    if (component->_destroyed)
        return;
    W().pendingComponents.emplace_back(component);
}

void World::DestroyNow(GameObject* object) {
    Borrowed<GameObject*> roots;
    roots.list.push_back(object);
    DestroyNow(roots.list);
}

void World::DestroyNow(const std::vector<GameObject*>& roots) {
    Borrowed<Ref<GameObject>> dying;
    dying.list.reserve(roots.size());
    for (GameObject* root : roots)
        if (root) {
            NotifyDestroy(*root);
            dying.list.emplace_back(root);
        }
    for (const Ref<GameObject>& root : dying.list)
        if (GameObject* o = root.Get())
            Free(*o);
}

void World::NotifyDestroy(GameObject& object) {
    Borrowed<GameObject*> borrowed;
    std::vector<GameObject*>& subtree = borrowed.list;
    I::CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
        o->_destroyPending = true;
    const I::InCallbacks inCallbacks;
    // Disable everything first (children see their parent going), then OnDestroy.
    object._activeSelf = false;
    object.RefreshActive();
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._destroyed)
                continue;
            c._destroyed = true;
            if (c._awoken)
                c.OnDestroy();
        }
}

void World::Free(GameObject& object) {
    WorldState& w = W();
    object._transform.SetParent(nullptr, false);
    // Collected again: OnDestroy handlers may have added children or components; they go too.
    Borrowed<GameObject*> borrowed;
    std::vector<GameObject*>& subtree = borrowed.list;
    I::CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->_destroyPending = true;
        for (auto& c : o->_components) {
            c->_destroyed = true;
            I::FreeComponent(*c);
        }
    }
    // Free deepest first so no child points at a freed parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        o->_transform._children.clear();
        o->_transform._parent = nullptr;
        const std::size_t index = o->_worldIndex;
        if (index < w.objects.size() && w.objects[index].get() == o) {
            std::unique_ptr<GameObject> owned = std::move(w.objects[index]);
            if (index + 1 != w.objects.size()) {
                w.objects[index] = std::move(w.objects.back());
                w.objects[index]->_worldIndex = index;
            }
            w.objects.pop_back();
        }
    }
}

bool World::InCallback() {
    return W().callbackDepth > 0;
}

void World::FlushDestroys() {
    WorldState& w = W();
    // Destroy handlers may queue more; loop until nothing is left.
    while (!w.pendingObjects.empty() || !w.pendingComponents.empty()) {
        // The queues trade lists with the spares, so both keep their room.
        Borrowed<Ref<Component>> components;
        components.list.swap(w.pendingComponents);
        for (Ref<Component>& ref : components.list) {
            Component* c = ref.Get();
            if (!c || c->_destroyed)
                continue;
            const bool wasRunning = c->_enabledCalled;
            c->_enabledCalled = false;
            I::Track(*c);
            if (wasRunning) {
                w.componentDeactivated.Raise(*c);
                c->OnDisable();
            }
            c->_destroyed = true;
            if (c->_awoken) {
                const I::InCallbacks inCallbacks;
                c->OnDestroy();
            }
            I::FreeComponent(*c);
            c->_gameObject->RemoveDestroyedComponents();
        }
        Borrowed<Ref<GameObject>> objects;
        objects.list.swap(w.pendingObjects);
        for (Ref<GameObject>& ref : objects.list)
            if (GameObject* o = ref.Get())
                DestroyNow(o);
    }
    I::CompactComponents();
}

void World::Clear() {
    WorldState& w = W();
    w.pendingObjects.clear();
    w.pendingComponents.clear();
    // Two phases: every OnDestroy while every object still exists, so a
    // handler may still reach an object of another root; then every free.
    // OnDestroy may create objects: they are told too (a few rounds at most).
    std::vector<Ref<GameObject>> dying;
    // Root objects created by handlers turn up in the next round, and this set keeps earlier roots
    // from being told twice.
    std::unordered_set<const GameObject*> told;
    for (int guard = 0; guard < 8; ++guard) {
        std::vector<GameObject*> roots;
        for (auto& o : w.objects)
            if (!o->transform().parent() && !told.contains(o.get()))
                roots.push_back(o.get());
        if (roots.empty())
            break;
        for (GameObject* root : roots) {
            told.insert(root);
            NotifyDestroy(*root);
            dying.emplace_back(root);
        }
    }
    for (const Ref<GameObject>& root : dying)
        if (GameObject* o = root.Get())
            Free(*o);
    // Also drops objects still untold after eight rounds, without OnDestroy.
    w.objects.clear();
    w.components.clear();
    for (RunList& list : w.running)
        list.Clear();
    w.startPending.Clear();
    w.componentsDirty = false;
    w.fixedAccumulator = 0;
    // Comes last, because objects point at their scenes. Hooks and the creation serial are kept.
    SceneManager::Clear();
}

} // namespace engine
