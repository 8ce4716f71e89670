#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// Object templates (prefabs) and scene files, both JSON under the asset
// folders. A template is one object tree:
//
//   {"name": "Wheel", "tag": "Wheel", "active": true,
//    "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Wheel", "_speed": 4, "_body": "Body"}],
//    "children": [{"name": "Body"}, {"template": "templates/Spark", "position": [0, 2, 0]}]}
//
// Rotations are Euler degrees. {"template": path, ...} nests another template
// with overrides of name, tag, active and transform (and may add components
// and children). Fields that reference objects take a path: "Body/Rim" or
// "../Sibling" from the object holding the field, "." for that object,
// "/Body" from the root of the template that wrote the path. A scene file is
// {"name": ..., "children": [roots]}, where "/Root/Child" starts at a root.
// Unknown types, fields and keys are logged with the file and skipped.
class Templates {
public:
    // Builds the template under `parent` (or as a root of the active scene),
    // wires its references and activates it, so Awake and OnEnable of every
    // active component have run when it returns. Null (logged) when missing.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    // A scene filler for SceneManager::RegisterBuildScene that loads this scene file.
    static SceneManager::Populate LoadScene(std::string path);
    // Builds the roots of a scene file into the scene being filled (or the active one).
    static bool PopulateScene(std::string_view path);
};

} // namespace engine
