/*
 * Turns triangle lists kept per material slot into one index buffer with a range for each slot,
 * and loads such meshes from JSON. Loading goes from Resources through MeshBuilder, whose ToMesh
 * calls SetGeometry. SetGeometry fills the vertices and indices first, because the slot table is
 * worked out from both.
 */
#include "engine/render/Mesh.h"

#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

void Mesh::SetGeometry(std::vector<MeshVertex> vertices,
                       std::vector<std::vector<std::uint32_t>> trianglesPerSlot) {
    _vertices = std::move(vertices);
    _indices.clear();
    _subMeshes.clear();
    if (trianglesPerSlot.empty())
        trianglesPerSlot.emplace_back();
    for (const auto& slot : trianglesPerSlot) {
        SubMesh sub;
        sub.indexStart = static_cast<std::uint32_t>(_indices.size());
        // A triangle with an index past the vertices would read outside the
        // vertex buffer on the GPU: such triangles (and a ragged tail) are dropped.
        for (std::size_t i = 0; i + 2 < slot.size(); i += 3) {
            const std::size_t n = _vertices.size();
            if (slot[i] < n && slot[i + 1] < n && slot[i + 2] < n)
                _indices.insert(_indices.end(), {slot[i], slot[i + 1], slot[i + 2]});
        }
        sub.indexCount = static_cast<std::uint32_t>(_indices.size()) - sub.indexStart;
        _subMeshes.push_back(sub);
    }
    // Must follow the loop above: it reads the finished ranges, and indexes by vertex without a
    // check because out-of-range triangles are gone.
    FindVertexSlots();
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    _boundsMin = _boundsMax = _vertices.empty() ? Vec3(0) : _vertices.front().position;
    for (const MeshVertex& v : _vertices) {
        _boundsMin = glm::min(_boundsMin, v.position);
        _boundsMax = glm::max(_boundsMax, v.position);
    }
    _gpu = GpuHandle{};
}

void Mesh::FindVertexSlots() {
    constexpr std::uint8_t NONE = 0xff;
    _vertexSlots.assign(_vertices.size(), NONE);
    // 0xff marks a vertex without an owner, so slot numbers must stay below it.
    _slotsApart = _subMeshes.size() < NONE;
    for (std::size_t slot = 0; slot < _subMeshes.size() && _slotsApart; ++slot) {
        const SubMesh& sub = _subMeshes[slot];
        for (std::uint32_t i = sub.indexStart; i < sub.indexStart + sub.indexCount; ++i) {
            std::uint8_t& owner = _vertexSlots[_indices[i]];
            // A shared vertex ends the search: with slot 0 using 0, 1, 2 and slot 1 using 2, 3, 4,
            // vertex 2 already belongs to slot 0, so every entry becomes 0.
            if (owner != NONE && owner != slot) {
                _slotsApart = false;
                break;
            }
            owner = static_cast<std::uint8_t>(slot);
        }
    }
    if (!_slotsApart)
        std::fill(_vertexSlots.begin(), _vertexSlots.end(), 0);
    else
        std::replace(_vertexSlots.begin(), _vertexSlots.end(), NONE, std::uint8_t{0});
}

Mesh Mesh::FromJson(const nlohmann::json& description, const std::string& source) {
    MeshBuilder builder([](const std::string& path) { return Resources::LoadJson(path); });
    // Parts that fail are left out; the others still form the mesh.
    builder.Build(description, source);
    Mesh mesh = builder.ToMesh();
    mesh.SetName(source);
    return mesh;
}

std::shared_ptr<const Mesh> AssetLoader<Mesh>::Load(std::string_view path) {
    const nlohmann::json* description = Resources::LoadJson(path);
    if (!description)
        return nullptr;
    return std::make_shared<const Mesh>(Mesh::FromJson(*description, std::string(path)));
}

} // namespace engine
