#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// Builds meshes out of primitives, so that every object of the game gets a
// recognisable model without a modelling tool. Each primitive is centred on
// the origin with y up; a part's own position, rotation (Euler degrees) and
// scale place it, and its material slot picks the sub-mesh it lands in.
//
// JSON form (one part, a list of parts, or {"parts": [...]}):
//   {"shape": "box", "size": [1, 1, 1]}
//   {"shape": "roundedBox", "size": [1, 1, 1], "radius": 0.1, "segments": 3}
//   {"shape": "cylinder", "radius": 0.5, "radiusTop": 0.5, "height": 1, "segments": 24}
//   {"shape": "capsule", "radius": 0.5, "height": 2, "segments": 24, "rings": 6}
//   {"shape": "sphere", "radius": 0.5, "segments": 24, "rings": 16}
//   {"shape": "torus", "radius": 0.5, "tube": 0.15, "segments": 32, "sides": 12}
//   {"shape": "tube", "radius": 0.5, "innerRadius": 0.4, "height": 1, "segments": 24}
//   {"mesh": "meshes/Other"}   another description, nested
// and on any part: "position", "rotation", "scale", "material" (slot, default 0).
class MeshBuilder {
public:
    // Finds the description of a nested mesh by resource path (null when missing).
    using Resolver = std::function<const nlohmann::json*(const std::string& path)>;

    MeshBuilder() = default;
    explicit MeshBuilder(Resolver resolver) : _resolver(std::move(resolver)) {}

    // Adds the parts of a JSON description. Bad parts are logged with `source`
    // and skipped; returns false when anything was skipped.
    bool Build(const nlohmann::json& description, const std::string& source);

    // Placement of the primitives added next.
    void SetTransform(const glm::mat4& transform) { _transform = transform; }
    void SetSlot(int slot);

    void AddBox(const Vec3& size);
    void AddRoundedBox(const Vec3& size, float radius, int segments);
    void AddCylinder(float radius, float radiusTop, float height, int segments);
    void AddCapsule(float radius, float height, int segments, int rings);
    void AddSphere(float radius, int segments, int rings);
    void AddTorus(float radius, float tube, int segments, int sides);
    void AddTube(float radius, float innerRadius, float height, int segments);

    Mesh ToMesh() const;

private:
    // A point of a surface of revolution: radius, height and the 2D normal.
    struct ProfilePoint {
        float radius;
        float y;
        Vec2 normal;
        float v;
    };

    std::uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
    // Adds a triangle whose front faces along the vertices' normals.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void AddLathe(const std::vector<ProfilePoint>& profile, int segments);
    void AddDisc(float radius, float innerRadius, float y, bool up, int segments);
    bool BuildPart(const nlohmann::json& part, const std::string& source, const glm::mat4& parent, int depth);

    Resolver _resolver;
    glm::mat4 _transform{1.0f};
    std::size_t _slot = 0;
    std::vector<MeshVertex> _vertices;
    std::vector<std::vector<std::uint32_t>> _slots{1};
};

} // namespace engine
