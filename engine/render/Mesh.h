#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/CreationOrder.h"
#include "engine/core/Math.h"
#include "engine/render/GpuHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One vertex of a mesh: position, normal and texture coordinate.
struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
};

// Index range of a mesh drawn with one material slot of its renderer.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

// Triangle geometry shared by every renderer that shows it. Meshes are built
// once (from primitives described in JSON, see MeshBuilder) and then never
// change, so they are handed around as std::shared_ptr<const Mesh>; the GL
// backend uploads each mesh once, on its first draw.
class Mesh {
public:
    Mesh() = default;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<MeshVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    // Sub-meshes in material slot order; a mesh has at least one once built.
    const std::vector<SubMesh>& subMeshes() const { return _subMeshes; }
    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Axis-aligned bounds in the mesh's own space.
    const Vec3& boundsMin() const { return _boundsMin; }
    const Vec3& boundsMax() const { return _boundsMax; }
    std::size_t triangleCount() const { return _indices.size() / 3; }
    // The material slot of each vertex (0 for a vertex no triangle uses).
    // When no vertex serves two slots, the whole mesh can be drawn at once
    // with each vertex picking its slot's material (`slotsApart`); otherwise
    // every entry is 0 and slots are drawn one by one.
    const std::vector<std::uint8_t>& vertexSlots() const { return _vertexSlots; }
    bool slotsApart() const { return _slotsApart; }

    // Replaces the geometry: triangles of each slot listed slot by slot.
    void SetGeometry(std::vector<MeshVertex> vertices,
                     std::vector<std::vector<std::uint32_t>> trianglesPerSlot);

    // The backend's upload of this mesh.
    const GpuHandle& gpu() const { return _gpu; }
    // The order this mesh was made in: a sort key that does not follow the heap.
    std::uint64_t creationOrder() const { return _made.value(); }

    // Builds a mesh from a JSON description (see MeshBuilder::Build); errors
    // are logged with `source` and give an empty mesh.
    static Mesh FromJson(const nlohmann::json& description, const std::string& source);

private:
    void FindVertexSlots();

    std::string _name;
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    std::vector<std::uint8_t> _vertexSlots;
    bool _slotsApart = true;
    Vec3 _boundsMin{0};
    Vec3 _boundsMax{0};
    GpuHandle _gpu;
    CreationOrder _made;
};

// Mesh fields of templates name the resource path of a description
// ("meshes/Can"); nested "mesh" parts are looked up in the resource store too.
template <> struct AssetLoader<Mesh> { static std::shared_ptr<const Mesh> Load(std::string_view path); };

} // namespace engine
