// Contact shadows and toon outlines, drawn by the real renderer on the
// offscreen driver and read back pixel by pixel.
#include "engine/render/BlobShadow.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/render/RenderFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using testing_support::Near;

namespace {
const Color WHITE(1, 1, 1, 1);

class BlobShadowTest : public testing_support::RenderTest {
protected:
    // A camera 10 units above a white floor whose top is at height 0, looking straight down.
    Camera* LookDownOnAFloor() {
        Camera* camera = MakeCamera({0, 10, 0});
        camera->GetTransform().SetEulerAngles({90, 0, 0});
        GameObject* floor = MakeCube({0, -0.05f, 0}, WHITE);
        floor->transform().SetLocalScale({30, 0.1f, 30});
        return camera;
    }

    static BlobShadow* MakeShadow(const Vec3& position) {
        GameObject* o = GameObject::Create("Ball");
        o->transform().SetPosition(position);
        auto* shadow = o->AddComponent<BlobShadow>();
        shadow->size = {2, 2};
        shadow->opacity = 0.8f;
        shadow->fadeHeight = 2;
        return shadow;
    }

    // Brightness of the frame where the camera sees a point of the floor.
    float FloorBrightness(const Camera& camera, const Vec3& floorPoint) const {
        const Vec3 screen = camera.WorldToScreenPoint(floorPoint);
        return Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y)).r;
    }
};

// A toon ball seen from the front with light that leaves no bands (the
// shadow tint is white), so every difference across it is the outline's.
std::shared_ptr<Material> MakeBall() {
    GameObject* ball = GameObject::Create("Ball");
    auto mesh = std::make_shared<Mesh>(
        Mesh::FromJson(nlohmann::json{{"shape", "sphere"}, {"segments", 32}, {"rings", 24}}, "ball"));
    ball->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto toon = std::make_shared<Material>(ShaderKind::Toon);
    toon->SetColor(Color(0.9f, 0.6f, 0.3f, 1));
    toon->SetColor("_ToonColor", WHITE);
    toon->SetColor("_RimColor", Color(0));
    ball->AddComponent<MeshRenderer>()->SetSharedMaterial(toon);
    return toon;
}
} // namespace

TEST_F(BlobShadowTest, DarkensTheFloorUnderItsObjectFollowsItAndFadesWithHeight) {
    const Camera* camera = LookDownOnAFloor();
    BlobShadow* shadow = MakeShadow({0, 0, 0});
    Draw();
    const float atRest = FloorBrightness(*camera, {0, 0, 0});
    EXPECT_LT(atRest, 0.35f) << "the centre of a resting object's shadow is dark";
    EXPECT_GT(FloorBrightness(*camera, {0.6f, 0, 0}), atRest) << "and it pales towards its rim";
    EXPECT_TRUE(Near(Pixel(2, 2), WHITE, 0.02f)) << "the floor away from it stays white";
    EXPECT_EQ(Renderer::stats().shadows, 1);

    // The shadow stays on the floor under the object as it moves across it.
    shadow->GetTransform().SetPosition({1.5f, 0, 1});
    Draw();
    EXPECT_LT(FloorBrightness(*camera, {1.5f, 0, 1}), 0.35f);
    EXPECT_GT(FloorBrightness(*camera, {0, 0, 0}), 0.95f);

    // Lifted halfway to its fade height it is paler; at the fade height it is gone.
    shadow->GetTransform().SetPosition({1.5f, 1, 1});
    Draw();
    const float halfway = FloorBrightness(*camera, {1.5f, 0, 1});
    EXPECT_GT(halfway, atRest + 0.15f);
    EXPECT_LT(halfway, 0.9f);
    shadow->GetTransform().SetPosition({1.5f, 2, 1});
    Draw();
    EXPECT_GT(FloorBrightness(*camera, {1.5f, 0, 1}), 0.98f);
    EXPECT_EQ(Renderer::stats().shadows, 0);
}

TEST_F(BlobShadowTest, EveryShadowOfAFrameIsOneDrawCallAndDisabledOnesAreLeftOut) {
    const Camera* camera = LookDownOnAFloor();
    MakeShadow({-1.5f, 0, 2});
    MakeShadow({1.5f, 0, 0});
    BlobShadow* third = MakeShadow({-1.5f, 0, -2});
    MakeShadow({60, 0, 0}); // far outside the view
    Draw();
    EXPECT_EQ(Renderer::stats().shadows, 3);
    EXPECT_EQ(Renderer::stats().drawCalls, 2) << "the floor and one call for every shadow";
    for (const Vec3& p : {Vec3(-1.5f, 0, 2), Vec3(1.5f, 0, 0), Vec3(-1.5f, 0, -2)})
        EXPECT_LT(FloorBrightness(*camera, p), 0.35f);

    third->SetEnabled(false);
    Draw();
    EXPECT_EQ(Renderer::stats().shadows, 2);
    EXPECT_GT(FloorBrightness(*camera, {-1.5f, 0, -2}), 0.98f);
}

TEST_F(BlobShadowTest, ToonOutlineDarkensTheSilhouetteUnlessTheMaterialSwitchesItOff) {
    MakeCamera({0, 0, -3});
    const std::shared_ptr<Material> toon = MakeBall();
    Draw();
    // The ball's radius on screen, from its pixels on the middle row.
    const int y = HEIGHT / 2;
    int left = WIDTH / 2;
    while (left > 0 && Pixel(left - 1, y).r > 0.02f)
        --left;
    const int radius = WIDTH / 2 - left;
    ASSERT_GT(radius, 15);
    const Color centre = Pixel(WIDTH / 2, y);
    const Color edge = Pixel(left, y);
    EXPECT_TRUE(Near(centre, Color(0.9f, 0.6f, 0.3f, 1), 0.03f));
    EXPECT_LT(edge.r, centre.r * 0.6f) << "the edge is a dark line";
    EXPECT_GT(edge.r, edge.b) << "of the ball's own hue, not black";

    // An authored colour is used as it is.
    toon->SetColor("_OutlineColor", Color(0, 0, 1, 1));
    Draw();
    EXPECT_GT(Pixel(left, y).b, 0.6f);
    EXPECT_LT(Pixel(left, y).r, 0.4f);

    // Ground materials turn it off: the edge keeps the ball's colour.
    toon->SetFloat("_Outline", 0);
    Draw();
    EXPECT_TRUE(Near(Pixel(left, y), centre, 0.03f));
}
