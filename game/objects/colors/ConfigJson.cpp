/*
 * Turns a resource path into a shared mesh; an empty path gives null silently, a failed load is
 * logged against its source.
 */
#include "game/objects/colors/ConfigJson.h"

#include "engine/assets/Resources.h"
#include "engine/render/Mesh.h"

namespace game {

std::shared_ptr<const engine::Mesh> LoadMesh(const std::string& path, std::string_view source) {
    if (path.empty())
        return nullptr;
    auto mesh = engine::Resources::Load<engine::Mesh>(path);
    if (!mesh)
        engine::Log::ErrorF("{}: mesh \"{}\" not found", source, path);
    return mesh;
}

} // namespace game
