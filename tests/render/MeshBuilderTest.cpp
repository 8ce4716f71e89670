/*
 * Builds meshes from JSON descriptions and checks their geometry: winding, normals, bounds,
 * material slots and index counts. Mesh::FromJson covers plain shapes and lists of parts, while
 * MeshBuilder is used directly where one mesh refers to another by path through a lookup function.
 * Broken input must be reported or refused and leave the good parts usable. The winding checks
 * share ExpectOutwardAndUnit, which measures outwards from the point CoreOf returns.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using nlohmann::json;

namespace {
class MeshBuilderTest : public testing_support::EngineTest {};

// The point a surface point bulges away from: the origin for convex shapes,
// the nearest point of the core circle for a torus.
Vec3 CoreOf(const Vec3& p, float torusRadius) {
    // A radius of zero or less marks a convex shape centred on the origin.
    if (torusRadius <= 0)
        return Vec3(0);
    const Vec2 flat(p.x, p.z);
    // The point is dropped onto the xz plane and pushed out to the core circle: with radius 1,
    // (1.25, 0, 0) gives (1, 0, 0). A point on the axis has no direction to normalise, so it takes
    // a fixed point of the circle.
    const Vec2 onCircle =
        glm::length(flat) > 1e-6f ? glm::normalize(flat) * torusRadius : Vec2(torusRadius, 0);
    return Vec3(onCircle.x, 0, onCircle.y);
}

// Every triangle faces away from the shape's core, and the normals are unit length.
void ExpectOutwardAndUnit(const Mesh& mesh, const std::string& what, float torusRadius = 0) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    ASSERT_FALSE(idx.empty()) << what;
    int inward = 0;
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const Vec3 a = v[idx[i]].position;
        const Vec3 b = v[idx[i + 1]].position;
        const Vec3 c = v[idx[i + 2]].position;
        const Vec3 centroid = (a + b + c) / 3.0f;
        // The cross product follows the order of the corners, so this tests the winding and not
        // the stored normals. A triangle without area gives 0 and counts as inward too.
        if (glm::dot(glm::cross(b - a, c - a), centroid - CoreOf(centroid, torusRadius)) <= 0)
            ++inward;
    }
    EXPECT_EQ(inward, 0) << what;
    for (const MeshVertex& vertex : v)
        ASSERT_NEAR(glm::length(vertex.normal), 1, 1e-4f) << what;
}
} // namespace

TEST_F(MeshBuilderTest, EveryPrimitiveFacesOutwardWithItsSize) {
    struct Case {
        json description;
        Vec3 boundsMax;
        float torusRadius = 0;
    };
    // The shapes are centred on the origin, so each upper bound is half the size and the lower
    // bound its negative. The capsule's height includes its caps: 3 / 2 = 1.5. The torus reaches 1
    // + 0.25 = 1.25 sideways but only 0.25 up, and its trailing 1 is the core circle's radius for
    // the winding check.
    const Case cases[] = {
        {{{"shape", "box"}, {"size", {2, 1, 4}}}, {1, 0.5f, 2}},
        {{{"shape", "roundedBox"}, {"size", {2, 2, 2}}, {"radius", 0.3}}, {1, 1, 1}},
        {{{"shape", "cylinder"}, {"radius", 0.5}, {"height", 2}}, {0.5f, 1, 0.5f}},
        {{{"shape", "cylinder"}, {"radius", 0.5}, {"radiusTop", 0.2}, {"height", 1}}, {0.5f, 0.5f, 0.5f}},
        {{{"shape", "capsule"}, {"radius", 0.5}, {"height", 3}}, {0.5f, 1.5f, 0.5f}},
        {{{"shape", "sphere"}, {"radius", 2}}, {2, 2, 2}},
        {{{"shape", "torus"}, {"radius", 1}, {"tube", 0.25}}, {1.25f, 0.25f, 1.25f}, 1},
    };
    for (const Case& c : cases) {
        const Mesh mesh = Mesh::FromJson(c.description, c.description.dump());
        ExpectOutwardAndUnit(mesh, c.description.dump(), c.torusRadius);
        EXPECT_NEAR(glm::distance(mesh.boundsMax(), c.boundsMax), 0, 1e-3f) << c.description.dump();
        EXPECT_NEAR(glm::distance(mesh.boundsMin(), -c.boundsMax), 0, 1e-3f) << c.description.dump();
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(MeshBuilderTest, TubeHasAHoleThroughIt) {
    const Mesh tube = Mesh::FromJson(json{{"shape", "tube"}, {"radius", 1}, {"innerRadius", 0.6}}, "tube");
    // No vertex lies inside the inner radius.
    float nearest = 1e9f;
    // Distances are taken from the y axis, which the hole runs along, so height is left out.
    for (const MeshVertex& v : tube.vertices())
        nearest = std::min(nearest, glm::length(Vec2(v.position.x, v.position.z)));
    EXPECT_NEAR(nearest, 0.6f, 1e-4f);
}

TEST_F(MeshBuilderTest, PartsArePlacedAndSplitByMaterialSlot) {
    const Mesh mesh = Mesh::FromJson(json::parse(R"({"parts": [
        {"shape": "box", "material": 0},
        {"shape": "sphere", "radius": 0.5, "position": [0, 2, 0], "scale": [2, 1, 1], "material": 1}]})"),
                                     "can");
    ASSERT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.subMeshes()[0].indexCount, 36u) << "a box is 12 triangles";
    EXPECT_GT(mesh.subMeshes()[1].indexCount, 0u);
    // The sphere's centre is at height 2 and its radius is 0.5, so the top is at 2.5. The scale
    // doubles its reach along x to 0.5 * 2 = 1.
    EXPECT_NEAR(mesh.boundsMax().y, 2.5f, 1e-4f);
    EXPECT_NEAR(mesh.boundsMax().x, 1.0f, 1e-4f) << "the sphere is stretched along x";
}

TEST_F(MeshBuilderTest, MirroredPartsStillFaceOutwards) {
    // A negative scale on one axis reverses the winding of a triangle, so the builder has to turn
    // the corner order back for the faces to point outwards.
    const Mesh mesh = Mesh::FromJson(json{{"shape", "box"}, {"scale", {-1, 1, 1}}}, "mirror");
    ExpectOutwardAndUnit(mesh, "mirrored box");
}

TEST_F(MeshBuilderTest, BadPartsAreReportedAndSkipped) {
    const Mesh mesh = Mesh::FromJson(json::parse(R"([
        {"shape": "pyramid"},
        {"shape": "box", "size": "big"},
        {"shape": "box", "position": [1, 2]},
        42,
        {"shape": "box"}])"),
                                     "meshes/Broken");
    // The top level may be a bare list of parts. The four bad entries cost one error each and do
    // not stop the box after them, whose 12 triangles give 36 indices.
    EXPECT_EQ(mesh.indices().size(), 36u) << "only the good box is built";
    EXPECT_EQ(Log::ErrorCount(), 4);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "Mesh meshes/Broken: unknown shape \"pyramid\"; part skipped"));
}

TEST_F(MeshBuilderTest, NestedMeshesResolveAndSelfInclusionStops) {
    const json wheel = json{{"shape", "torus"}};
    const json loop = json{{"mesh", "meshes/Loop"}};
    // The lookup hands out pointers to the local descriptions, which therefore have to outlive the
    // build. Null means that the path is unknown.
    MeshBuilder builder([&](const std::string& path) -> const json* {
        if (path == "meshes/Wheel")
            return &wheel;
        if (path == "meshes/Loop")
            return &loop;
        return nullptr;
    });
    EXPECT_TRUE(builder.Build(json{{"mesh", "meshes/Wheel"}, {"position", {0, 1, 0}}}, "car"));
    // The part's offset of 1 is added to the torus's own upper reach of 0.15.
    EXPECT_NEAR(builder.ToMesh().boundsMax().y, 1.15f, 1e-4f);
    // Whatever path is asked for, this lookup returns the mesh that includes itself, so Build has
    // to notice the cycle and return false for the recursion to end.
    MeshBuilder looping([&](const std::string&) { return &loop; });
    EXPECT_FALSE(looping.Build(loop, "loop"));
    // A builder made without a lookup cannot resolve a path, so Build fails here as well.
    EXPECT_FALSE(MeshBuilder().Build(json{{"mesh", "meshes/Missing"}}, "x"));
}

TEST_F(MeshBuilderTest, SegmentCountsAreBounded) {
    // Taken literally, these counts would ask for about ten billion vertices, so the builder has
    // to cap them.
    const Mesh huge =
        Mesh::FromJson(json{{"shape", "sphere"}, {"segments", 100000}, {"rings", 100000}}, "huge");
    EXPECT_LT(huge.vertices().size(), 20000u);
}

TEST(Mesh, TrianglesIndexingPastTheVerticesAreDropped) {
    Mesh mesh;
    std::vector<MeshVertex> vertices(3);
    // The one slot's list splits into 0 1 2, which is kept, 0 1 7, which is dropped because only
    // vertices 0 to 2 exist, and a leftover 2 1, which is too short for a triangle.
    mesh.SetGeometry(vertices, {{0, 1, 2, 0, 1, 7, 2, 1}});
    EXPECT_EQ(mesh.indices(), (std::vector<std::uint32_t>{0, 1, 2}));
}
