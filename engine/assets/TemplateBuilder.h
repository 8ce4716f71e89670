#pragma once

#include "engine/assets/FieldCodec.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Builds object trees from template JSON for Templates (one builder per
// instantiation or scene load). Private to engine/assets.
//
// A node is {"name", "tag", "active", "position", "rotation", "scale",
// "components": [{"type": "X", "enabled": bool, <fields>}], "children": [...]}
// or {"template": "templates/Other", <name/tag/active/transform overrides>,
// optional extra "components" and "children"}. Roots are held inactive while
// the tree is built, references are wired once every object exists, and only
// then are the roots activated, so Awake sees a complete, wired tree.
class TemplateBuilder {
public:
    explicit TemplateBuilder(std::string source) : _source(std::move(source)) {}

    // Builds a tree whose root is held inactive; returns null when the node is unusable.
    GameObject* BuildRoot(const nlohmann::json& node, Transform* parent, bool startsTemplate);
    // Wires every reference read so far; `/Name/...` in a scene file starts at these roots.
    void WireReferences(const std::vector<GameObject*>& sceneRoots);
    // Activates the built roots as their data asks, running Awake and OnEnable.
    void ActivateRoots();

private:
    struct Scope {
        GameObject* root = nullptr; // template root; null for the top of a scene file
    };
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, Scope scope, bool startsTemplate,
                          std::string_view source, bool* heldActive);
    GameObject* BuildNested(const nlohmann::json& node, Transform* parent, Scope scope, bool startsTemplate,
                            std::string_view source, bool* heldActive);
    void ApplyObjectKeys(const nlohmann::json& node, GameObject& object, std::string_view source,
                         bool* heldActive);
    void AddComponents(const nlohmann::json& list, GameObject& object, Scope scope, std::string_view source);
    void AddChildren(const nlohmann::json& list, GameObject& object, Scope scope, std::string_view source);
    GameObject* Resolve(const PendingReference& ref, const std::vector<GameObject*>& sceneRoots) const;

    std::string _source;
    std::vector<std::string> _nesting;
    std::vector<PendingReference> _references;
    std::vector<std::pair<Ref<GameObject>, bool>> _roots; // built roots and their wanted active flag
};

} // namespace engine
