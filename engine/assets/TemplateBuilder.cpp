/*
 * Turns parsed JSON nodes into GameObject trees in three steps that the caller runs in order:
 * build, wire, activate. BuildNode and BuildNested call each other down the tree, passing along
 * the scope where "/" paths start and the source named in messages. Objects receive their keys,
 * components and children on the way down, while references are only queued in _references and
 * roots in _roots. WireReferences then resolves the queued paths, and ActivateRoots applies the
 * active flags held back during the build. A node or component entry that cannot be used is logged
 * and skipped while its siblings are still built.
 */
#include "engine/assets/TemplateBuilder.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
// Deeper nesting than this is taken for a cycle the name check missed.
constexpr std::size_t MAX_NESTING = 32;

// The last segment of a resource path names a template's root by default.
std::string DefaultName(std::string_view source) {
    // "templates/Wheel" gives "Wheel"; a source without a slash is used whole.
    const std::size_t slash = source.find_last_of('/');
    return std::string(slash == std::string_view::npos ? source : source.substr(slash + 1));
}

// Searches direct children only, in their order, so the first of two children with the same name
// wins. A destroyed child is passed over even when its name matches.
GameObject* ChildNamed(const GameObject& object, std::string_view name) {
    for (Transform* child : object.transform().children())
        if (child->GetGameObject().name() == name && !child->GetGameObject().IsDestroyed())
            return &child->GetGameObject();
    return nullptr;
}

// Includes "components", "children" and "template", which ApplyObjectKeys does not apply itself,
// so that they are not reported there as unknown. A new object key must be added here as well as
// handled.
bool IsObjectKey(std::string_view key) {
    static constexpr std::string_view KEYS[] = {"name",  "tag",        "active",   "position", "rotation",
                                                "scale", "components", "children", "template"};
    return std::find(std::begin(KEYS), std::end(KEYS), key) != std::end(KEYS);
}
} // namespace

GameObject* TemplateBuilder::BuildRoot(const nlohmann::json& node, Transform* parent, bool startsTemplate) {
    // Stays true when the data has no readable "active" key, so such a root is activated at the
    // end.
    bool active = true;
    GameObject* root = BuildNode(node, parent, Scope{}, startsTemplate, _source, &active);
    // The wanted flag is stored only after the whole node is built, because an outer template's
    // override may still change it.
    if (root)
        _roots.emplace_back(root, active);
    return root;
}

GameObject* TemplateBuilder::BuildNode(const nlohmann::json& node, Transform* parent, Scope scope,
                                       bool startsTemplate, std::string_view source, bool* heldActive) {
    if (!node.is_object()) {
        Log::ErrorF("{}: an object entry must be a JSON object; skipped", Resources::SourceOf(source));
        return nullptr;
    }
    // An entry with "template" takes its object from the other file, so none is created here; its
    // remaining keys are applied by BuildNested.
    if (node.contains("template"))
        return BuildNested(node, parent, scope, startsTemplate, source, heldActive);

    const auto name = node.find("name");
    GameObject* object = GameObject::Create(
        name != node.end() && name->is_string() ? name->get<std::string>() : DefaultName(source), parent);
    // A held root stays inactive until the whole tree is wired; everything
    // below it is inactive in the hierarchy and gets no callbacks meanwhile.
    if (heldActive)
        object->SetActive(false);
    // Scope is passed by value, so the new root holds for this node and what is built below it,
    // and the caller's scope is unchanged.
    if (startsTemplate)
        scope.root = object;
    ApplyObjectKeys(node, *object, source, heldActive);
    if (const auto c = node.find("components"); c != node.end())
        AddComponents(*c, *object, scope, source);
    if (const auto c = node.find("children"); c != node.end())
        AddChildren(*c, *object, scope, source);
    return object;
}

GameObject* TemplateBuilder::BuildNested(const nlohmann::json& node, Transform* parent, Scope scope,
                                         bool startsTemplate, std::string_view source, bool* heldActive) {
    const nlohmann::json& ref = node["template"];
    if (!ref.is_string()) {
        Log::ErrorF("{}: \"template\" must be a resource path; entry skipped", Resources::SourceOf(source));
        return nullptr;
    }
    const std::string path = ref.get<std::string>();
    // _nesting holds only the templates being built at this moment, so using one template twice
    // side by side is fine, while meeting it again inside itself is refused. The builder's own
    // source is never pushed there, hence the separate comparison with _source.
    if (_nesting.size() >= MAX_NESTING ||
        std::find(_nesting.begin(), _nesting.end(), path) != _nesting.end() || path == _source) {
        Log::ErrorF("{}: template \"{}\" contains itself; entry skipped", Resources::SourceOf(source), path);
        return nullptr;
    }
    const nlohmann::json* nested = Resources::LoadJson(path);
    if (!nested) {
        Log::ErrorF("{}: template \"{}\" is missing or malformed; entry skipped", Resources::SourceOf(source),
                    path);
        return nullptr;
    }
    _nesting.push_back(path);
    // The nested file gets a fresh scope and its own path as source, so its "/" paths start at its
    // own root and messages name the right file. heldActive is handed on so that a nested root
    // that is also the built root stays inactive.
    GameObject* object = BuildNode(*nested, parent, Scope{}, true, path, heldActive);
    _nesting.pop_back();
    if (!object)
        return nullptr;
    // Overrides and additions were written in the outer file, so their
    // references resolve in the outer scope; when this entry is the top of the
    // outer template, that scope's root is this very object.
    if (startsTemplate)
        scope.root = object;
    // Runs after the nested file's own keys, so the outer values win: with "active" false inside
    // and true outside, a held flag ends up true.
    ApplyObjectKeys(node, *object, source, heldActive);
    if (const auto c = node.find("components"); c != node.end())
        AddComponents(*c, *object, scope, source);
    if (const auto c = node.find("children"); c != node.end())
        AddChildren(*c, *object, scope, source);
    return object;
}

void TemplateBuilder::ApplyObjectKeys(const nlohmann::json& node, GameObject& object, std::string_view source,
                                      bool* heldActive) {
    // No template root or reference list is set on this reader, since the keys handled here hold
    // plain values and no object paths.
    FieldReader reader;
    reader.object = &object;
    reader.source = source;
    for (const auto& [key, value] : node.items()) {
        reader.key = key;
        if (key == "name") {
            std::string name;
            if (fields::Read(value, name, reader))
                object.SetName(std::move(name));
        } else if (key == "tag") {
            std::string tag;
            if (fields::Read(value, tag, reader))
                object.SetTag(std::move(tag));
        } else if (key == "active") {
            bool active = true;
            if (fields::Read(value, active, reader)) {
                // Activating a held root now would start it before its references are wired, so
                // the value is kept for ActivateRoots. Objects below the root pass null and are
                // set directly.
                if (heldActive)
                    *heldActive = active;
                else
                    object.SetActive(active);
            }
        } else if (key == "position") {
            Vec3 p(0);
            if (fields::Read(value, p, reader))
                object.transform().SetLocalPosition(p);
        } else if (key == "rotation") {
            Quat q(1, 0, 0, 0);
            if (fields::Read(value, q, reader))
                object.transform().SetLocalRotation(q);
        } else if (key == "scale") {
            Vec3 s(1);
            if (fields::Read(value, s, reader))
                object.transform().SetLocalScale(s);
        } else if (!IsObjectKey(key)) {
            Log::ErrorF("{}: unknown key \"{}\"; skipped", TemplatePlace(source, object), key);
        }
    }
}

void TemplateBuilder::AddComponents(const nlohmann::json& list, GameObject& object, Scope scope,
                                    std::string_view source) {
    if (!list.is_array()) {
        Log::ErrorF("{}: \"components\" must be an array; skipped", TemplatePlace(source, object));
        return;
    }
    for (const nlohmann::json& entry : list) {
        // For an entry that is not an object, end() only fills the variable; the test below checks
        // is_object() first, so the iterator is never dereferenced.
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            Log::ErrorF("{}: a component entry needs a \"type\"; skipped", TemplatePlace(source, object));
            continue;
        }
        const std::string typeName = type->get<std::string>();
        const TypeInfo* info = ComponentRegistry::Find(typeName);
        if (!info) {
            Log::ErrorF("{}: unknown component type \"{}\"; skipped", TemplatePlace(source, object),
                        typeName);
            continue;
        }
        // The component is created detached and its fields are read before AddComponent, so it
        // already holds its template values when it joins the object.
        std::unique_ptr<Component> component = info->create();
        FieldReader reader;
        reader.object = &object;
        reader.templateRoot = scope.root;
        // Object paths cannot be resolved yet, as their targets may come later in the tree; they
        // collect in this list until WireReferences.
        reader.references = &_references;
        reader.source = source;
        reader.type = typeName;
        bool enabled = true;
        for (const auto& [key, value] : entry.items()) {
            reader.key = key;
            if (key == "type")
                continue;
            // Only remembered here and applied once the component is attached, so the position of
            // "enabled" among the keys does not matter.
            if (key == "enabled") {
                fields::Read(value, enabled, reader);
            } else if (const FieldInfo* field = info->FindField(key)) {
                field->read(*component, value, reader);
            } else {
                Log::ErrorF("{}: {} has no field \"{}\"; skipped", TemplatePlace(source, object), typeName,
                            key);
            }
        }
        // Ownership moves to the object here; only the returned pointer may be used afterwards.
        Component* added = object.AddComponent(std::move(component));
        if (!enabled)
            added->SetEnabled(false);
    }
}

void TemplateBuilder::AddChildren(const nlohmann::json& list, GameObject& object, Scope scope,
                                  std::string_view source) {
    if (!list.is_array()) {
        Log::ErrorF("{}: \"children\" must be an array; skipped", TemplatePlace(source, object));
        return;
    }
    // Children keep the scope of the file that lists them. The null flag means that their "active"
    // key takes effect at once, which is harmless under an inactive root.
    for (const nlohmann::json& child : list)
        BuildNode(child, &object.transform(), scope, false, source, nullptr);
}

GameObject* TemplateBuilder::Resolve(const PendingReference& ref,
                                     const std::vector<GameObject*>& sceneRoots) const {
    std::string_view path = ref.path;
    GameObject* current = ref.from;
    // Without a leading slash the walk starts at the object holding the field, and an empty path
    // therefore yields that object itself.
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        current = ref.templateRoot;
        if (!current) {
            // In a scene file the first name picks one of the scene's roots.
            const std::size_t slash = std::min(path.find('/'), path.size());
            const std::string_view rootName = path.substr(0, slash);
            const auto it = std::find_if(sceneRoots.begin(), sceneRoots.end(),
                                         [&](GameObject* r) { return r && r->name() == rootName; });
            if (it == sceneRoots.end())
                return nullptr;
            current = *it;
            // Leaves the slash after the root's name in place: "/Table/Wheel" becomes "/Wheel",
            // whose empty first segment the loop below skips.
            path.remove_prefix(slash);
        }
    }
    // For "Body/Rim" the first round takes "Body" and leaves "Rim"; the second finds no slash,
    // takes all three characters and empties the path. Both min calls keep the cut within the
    // text.
    while (current && !path.empty()) {
        const std::size_t slash = std::min(path.find('/'), path.size());
        const std::string_view segment = path.substr(0, slash);
        path.remove_prefix(std::min(slash + 1, path.size()));
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..") {
            // A template cannot see past its own root.
            Transform* up = current == ref.templateRoot ? nullptr : current->transform().parent();
            // Climbing above an object without a parent also gives null, which ends the loop and
            // makes WireReferences report the path.
            current = up ? &up->GetGameObject() : nullptr;
        } else {
            current = ChildNamed(*current, segment);
        }
    }
    return current;
}

// Must run after all roots are built, since a path may lead to any of them. A failed reference is
// logged and the others are still wired.
void TemplateBuilder::WireReferences(const std::vector<GameObject*>& sceneRoots) {
    for (const PendingReference& ref : _references) {
        GameObject* target = Resolve(ref, sceneRoots);
        if (!target)
            Log::ErrorF("{}: no object at path \"{}\" inside the template; the reference stays empty",
                        ref.where, ref.path);
        else if (!ref.assign(target))
            Log::ErrorF("{}: the object at \"{}\" has nothing of the field's type; the reference stays empty",
                        ref.where, ref.path);
    }
    _references.clear();
}

void TemplateBuilder::ActivateRoots() {
    // SetActive can run component code that destroys a root still waiting in this list, so each
    // one is looked up through its Ref and skipped when gone.
    for (auto& [root, active] : _roots)
        if (GameObject* object = root.Get())
            object->SetActive(active);
    _roots.clear();
}

} // namespace engine
