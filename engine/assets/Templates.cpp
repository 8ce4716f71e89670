/*
 * Loads template and scene JSON through Resources and drives one local TemplateBuilder per call
 * through building, wiring and activating. Instantiate makes a single tree whose root starts a
 * template scope, while PopulateScene builds a list of parentless roots without one.
 */
#include "engine/assets/Templates.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Log.h"

#include <vector>

namespace engine {
namespace {
// Looks for the file only after loading has failed, to tell a missing file from one that exists
// but gave no JSON.
const nlohmann::json* LoadOrReport(std::string_view kind, std::string_view path) {
    const nlohmann::json* json = Resources::LoadJson(path);
    if (!json) {
        if (Resources::FindFile(std::string(path) + ".json").empty())
            Log::ErrorF("{} \"{}\" not found", kind, path);
        else
            Log::ErrorF("{} \"{}\" could not be read", kind, path);
    }
    return json;
}
} // namespace

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    const nlohmann::json* json = LoadOrReport("Template", path);
    if (!json)
        return nullptr;
    TemplateBuilder builder{std::string(path)};
    GameObject* root = builder.BuildRoot(*json, parent, true);
    if (!root)
        return nullptr;
    // No scene roots are needed: the tree was built as a template, so its "/" paths start at a
    // template root.
    builder.WireReferences({});
    // Activation may run code that destroys the new object; the Ref then yields null instead of a
    // dangling pointer.
    Ref<GameObject> alive(root);
    builder.ActivateRoots();
    return alive.Get();
}

// The lambda owns its copy of the path and reads the file only when the scene is filled.
SceneManager::Populate Templates::LoadScene(std::string path) {
    return [path = std::move(path)](Scene&) { PopulateScene(path); };
}

bool Templates::PopulateScene(std::string_view path) {
    const nlohmann::json* json = LoadOrReport("Scene", path);
    if (!json)
        return false;
    const std::string file = Resources::SourceOf(path);
    if (!json->is_object()) {
        Log::ErrorF("{}: a scene file must be a JSON object", file);
        return false;
    }
    for (const auto& [key, value] : json->items())
        if (key != "name" && key != "children")
            Log::ErrorF("{}: a scene file holds only \"name\" and \"children\"; \"{}\" skipped", file, key);
    TemplateBuilder builder{std::string(path)};
    std::vector<GameObject*> roots;
    if (const auto children = json->find("children"); children != json->end()) {
        if (!children->is_array()) {
            Log::ErrorF("{}: \"children\" must be an array", file);
            return false;
        }
        for (const nlohmann::json& node : *children)
            if (GameObject* root = builder.BuildRoot(node, nullptr, false))
                roots.push_back(root);
    }
    // Wiring waits for the last root, so a reference may point to a root listed later.
    builder.WireReferences(roots);
    builder.ActivateRoots();
    // Skipped entries do not change the result; false means the file itself was unusable.
    return true;
}

} // namespace engine
