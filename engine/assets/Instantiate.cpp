/*
 * Clones an object with its subtree in two passes over a list of nodes taken beforehand. The first
 * pass creates the objects and their registered components and records each original with its
 * clone in a CloneMap; the second copies the fields through that map, so references within the
 * tree lead to the clones. The root gets its active flag last, once the fields are in place.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <set>
#include <vector>

namespace engine {
namespace {
struct Node {
    const GameObject* original;
    int parent; // index in the node list, -1 for the root
};

// The tree as it is now; the clone may be placed inside the original, and
// must not then clone itself.
void Collect(const GameObject& object, int parent, std::vector<Node>& out) {
    // Taken before the push, so it is this object's own index; a parent always comes before its
    // children in the list.
    const int index = static_cast<int>(out.size());
    out.push_back({&object, parent});
    for (const Transform* child : object.transform().children())
        if (!child->GetGameObject().IsDestroyed())
            Collect(child->GetGameObject(), index, out);
}

std::string TypeName(const Component& component) {
    // `component` is a reference to a polymorphic type, so typeid gives the class of the actual
    // object, not Component.
    const char* mangled = typeid(component).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // `name`; on failure it is null, which free accepts.
    std::free(readable);
    return name;
}
} // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    std::vector<Node> nodes;
    Collect(original, -1, nodes);

    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Runs parallel to `nodes`, so a node's parent index finds the parent's clone, already created
    // by then.
    std::vector<GameObject*> clones;
    // A set, so a type is reported once however many components of it the tree holds.
    std::set<std::string> unregistered;
    for (const Node& node : nodes) {
        const GameObject& from = *node.original;
        GameObject* clone = GameObject::Create(
            from.name(),
            node.parent < 0 ? parent : &clones[static_cast<std::size_t>(node.parent)]->transform());
        // The root is held inactive while building; below it, flags are copied as they are.
        clone->SetActive(node.parent >= 0 && from.activeSelf());
        clone->SetTag(from.tag());
        clone->transform().SetLocalPosition(from.transform().localPosition());
        clone->transform().SetLocalRotation(from.transform().localRotation());
        clone->transform().SetLocalScale(from.transform().localScale());
        map.objects[&from] = clone;
        clones.push_back(clone);
        for (const auto& component : from.components()) {
            // A component skipped here or below gets no map entry, so references to it from inside
            // the tree become null in the clone.
            if (component->IsDestroyed())
                continue;
            const TypeInfo* info = ComponentRegistry::Find(component->TypeId());
            if (!info) {
                unregistered.insert(TypeName(*component));
                continue;
            }
            Component* added = clone->AddComponent(info->create());
            map.components[component.get()] = added;
            pairs.emplace_back(component.get(), added);
        }
    }
    for (const std::string& type : unregistered)
        Log::ErrorF("Instantiate of \"{}\": component type {} is not registered, so the clone lacks it",
                    original.name(), type);

    // Every clone exists now, so references can follow the map.
    for (const auto& [from, to] : pairs) {
        // Not null here, since only components whose type was found were added to `pairs`.
        const TypeInfo* info = ComponentRegistry::Find(from->TypeId());
        for (const FieldInfo& field : info->fields)
            field.copy(*from, *to, map);
        if (!from->enabled())
            to->SetEnabled(false);
    }

    GameObject* root = clones.front();
    // The local values copied above were relative to the original's parent. If that parent is at
    // (10, 0, 0) and the original at local (1, 0, 0), both unrotated and unscaled, the parentless
    // clone would stand at (1, 0, 0) instead of (11, 0, 0).
    if (!parent) {
        root->transform().SetPosition(original.transform().position());
        root->transform().SetRotation(original.transform().rotation());
    }
    // The result is read back through the Ref after SetActive, not taken from `root`, as
    // activation may run code that destroys the clone.
    Ref<GameObject> alive(root);
    root->SetActive(original.activeSelf());
    return alive.Get();
}

} // namespace engine
