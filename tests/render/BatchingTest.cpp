// Draws that share a mesh go to the GPU as one instanced call; these frames
// check through the real renderer's pixels that every object still shows in
// its own colours and that blended objects keep their far-to-near order.
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "tests/render/RenderFixture.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using testing_support::Near;

namespace {
const Color RED(1, 0, 0, 1);
const Color GREEN(0, 1, 0, 1);
const Color BLUE(0, 0, 1, 1);
const Color YELLOW(1, 1, 0, 1);

class BatchingTest : public testing_support::RenderTest {
protected:
    static std::shared_ptr<const Mesh> Shape(const nlohmann::json& description) {
        return std::make_shared<Mesh>(Mesh::FromJson(description, "batching test"));
    }

    static MeshRenderer* Place(const std::shared_ptr<const Mesh>& mesh, const Vec3& position,
                               std::vector<std::shared_ptr<Material>> materials) {
        GameObject* o = GameObject::Create("Object");
        o->transform().SetPosition(position);
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = o->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

    static std::shared_ptr<Material> Glass(const Color& colour) {
        auto m = Flat(colour);
        m->SetTransparent(true);
        return m;
    }

    Color At(const Camera& camera, const Vec3& world) const {
        const Vec3 p = camera.WorldToScreenPoint(world);
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};
} // namespace

TEST_F(BatchingTest, OneMeshDrawsInOneCallPerColourAndEachObjectKeepsItsColour) {
    Camera* camera = MakeCamera({0, 0, -8});
    const auto box = Shape({{"shape", "box"}});
    // Four objects, each with a material of its own, in two colours.
    Color colours[] = {RED, GREEN, GREEN, RED};
    const Vec3 places[] = {{-1.2f, 1.2f, 0}, {1.2f, 1.2f, 0}, {-1.2f, -1.2f, 0}, {1.2f, -1.2f, 0}};
    MeshRenderer* renderers[4];
    for (int i = 0; i < 4; ++i)
        renderers[i] = Place(box, places[i], {Flat(colours[i])});
    auto expectColours = [&] {
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(At(*camera, places[i] - Vec3(0, 0, 0.5f)), colours[i])) << "object " << i;
    };
    Draw();
    EXPECT_EQ(Renderer::stats().meshDraws, 4);
    EXPECT_EQ(Renderer::stats().drawCalls, 2);
    expectColours();

    // A colour changed on one object's own material shows on that object alone.
    renderers[2]->material()->SetColor(BLUE);
    colours[2] = BLUE;
    Draw();
    EXPECT_EQ(Renderer::stats().drawCalls, 3);
    expectColours();
}

TEST_F(BatchingTest, AMeshOfTwoSlotsDrawnWholeGivesEachSlotItsObjectsMaterial) {
    Camera* camera = MakeCamera({0, 0, -8});
    // A left block in slot 0 and a right block in slot 1.
    const auto pair = Shape({{"parts",
                              {{{"shape", "box"}, {"position", {-0.5, 0, 0}}},
                               {{"shape", "box"}, {"position", {0.5, 0, 0}}, {"material", 1}}}}});
    ASSERT_TRUE(pair->slotsApart());
    Place(pair, {0, 2.4f, 0}, {Flat(RED), Flat(BLUE)});
    Place(pair, {0, 0, 0}, {Flat(RED), Flat(BLUE)});
    Place(pair, {0, -2.4f, 0}, {Flat(GREEN), Flat(YELLOW)});
    Draw();
    EXPECT_EQ(Renderer::stats().meshDraws, 3) << "each object's mesh drawn whole";
    EXPECT_EQ(Renderer::stats().drawCalls, 2) << "the two alike in one call";
    for (float y : {2.4f, 0.0f}) {
        EXPECT_TRUE(Near(At(*camera, {-0.5f, y, -0.5f}), RED));
        EXPECT_TRUE(Near(At(*camera, {0.5f, y, -0.5f}), BLUE));
    }
    EXPECT_TRUE(Near(At(*camera, {-0.5f, -2.4f, -0.5f}), GREEN));
    EXPECT_TRUE(Near(At(*camera, {0.5f, -2.4f, -0.5f}), YELLOW));
}

TEST_F(BatchingTest, BlendedObjectsKeepTheirOrderBetweenBatches) {
    Camera* camera = MakeCamera({0, 0, -8});
    const auto box = Shape({{"shape", "box"}});
    const auto ball = Shape({{"shape", "sphere"}});
    // Behind everything an opaque wall; in front of it, far to near, a box,
    // a ball and a box again. Joining the two boxes into one call would draw
    // the near box before the ball.
    Place(box, {0, 0, 6}, {Flat(RED)})->GetTransform().SetLocalScale({6, 6, 1});
    Place(box, {0, 0, 3}, {Glass(Color(0, 1, 0, 0.5f))});
    Place(ball, {0, 0, 1.5f}, {Glass(Color(0, 0, 1, 0.5f))});
    Place(box, {0, 0, 0}, {Glass(Color(1, 1, 1, 0.5f))});
    Draw();
    EXPECT_EQ(Renderer::stats().drawCalls, 4);
    // Blending far to near over red: green, then blue, then white, each at half.
    Color expected = RED;
    for (const Color& layer : {Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 1)})
        expected = expected * 0.5f + layer * 0.5f;
    const Color centre = At(*camera, {0, 0, -0.5f});
    EXPECT_TRUE(Near(centre, expected, 0.04f)) << centre.r << " " << centre.g << " " << centre.b;
}

// Two draws that meet at one depth (two cubes in one place, each with a mesh
// of its own) are ordered by when their meshes were made, never by address:
// the picture must not follow the heap's layout. The one made later is drawn
// later and shows. A mesh made and freed first leaves its memory to the
// third mesh made, so the later cube's mesh sits below the earlier one's in
// memory, and an order by address would show the earlier cube instead.
TEST_F(BatchingTest, DrawsThatTieAtOneDepthFollowTheOrderTheirMeshesWereMadeNotTheirAddresses) {
    MakeCamera();
    for (const bool redFirst : {true, false}) {
        SCOPED_TRACE(redFirst ? "red made first" : "green made first");
        auto spare = std::make_shared<Mesh>(Mesh::FromJson(nlohmann::json{{"shape", "box"}}, "test box"));
        GameObject* earlier = MakeCube({0, 0, 0}, redFirst ? RED : GREEN);
        spare.reset();
        GameObject* later = MakeCube({0, 0, 0}, redFirst ? GREEN : RED);
        const Mesh* earlierMesh = earlier->GetComponent<MeshFilter>()->sharedMesh().get();
        const Mesh* laterMesh = later->GetComponent<MeshFilter>()->sharedMesh().get();
        std::printf("the later mesh sits %s the earlier one in memory\n",
                    laterMesh < earlierMesh ? "below" : "above");
        Draw();
        EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), redFirst ? GREEN : RED));
        GameObject::DestroyImmediate(earlier);
        GameObject::DestroyImmediate(later);
    }
}
