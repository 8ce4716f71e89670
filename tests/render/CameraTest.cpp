/*
 * Checks which camera counts as the main one and how a camera maps between world points and screen
 * pixels. The mapping tests set the screen size first, because the expected pixels derive from it,
 * and then send points out and back or compare them with positions worked out by hand. The last
 * two tests replace the full screen with a viewport rectangle or a render texture.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class CameraTest : public testing_support::EngineTest {
protected:
    Camera* Make(const Vec3& position, const Vec3& euler = Vec3(0)) {
        GameObject* o = GameObject::Create("Camera");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};
} // namespace

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* plain = Make({0, 0, 0});
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";
    Camera* tagged = Make({0, 0, 0});
    tagged->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // The earlier created camera wins as soon as it has the tag, although it was tagged later.
    // Disabling the component or deactivating its object takes a camera out of the choice.
    plain->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), plain);
    plain->SetEnabled(false);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, WorldToScreenUsesPixelsWithYUp) {
    Screen::SetSize(540, 960);
    Camera* camera = Make({0, 0, -10});
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // The camera looks straight at the point, so it lands in the middle of the screen: 540 / 2 =
    // 270 and 960 / 2 = 480.
    EXPECT_NEAR(centre.x, 270, 1e-3f);
    EXPECT_NEAR(centre.y, 480, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f) << "z is the distance in front of the camera";
    // The top edge of the view at 10 units is tan(30°) · 10 above the axis.
    const Vec3 top = camera->WorldToScreenPoint({0, 10 * std::tan(30 * math::DEG2RAD), 0});
    EXPECT_NEAR(top.y, 960, 1e-2f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 270);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    Screen::SetSize(540, 960);
    Camera* camera = Make({3, 4, -8}, {15, -20, 0});
    camera->fieldOfView = 45;
    for (const Vec3 p : {Vec3(0, 0, 0), Vec3(2, -1, 5), Vec3(-4, 6, 1)}) {
        const Vec3 screen = camera->WorldToScreenPoint(p);
        // The z of the screen point carries the depth, without which a pixel would stand for a
        // whole line of world points.
        const Vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, p), 0, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPointToRayPassesThroughThePointSeen) {
    Screen::SetSize(540, 960);
    Camera* camera = Make({1, 2, -6}, {10, 5, 0});
    const Vec3 target(0.5f, 0.3f, 2);
    const Vec3 screen = camera->WorldToScreenPoint(target);
    const Ray ray = camera->ScreenPointToRay(Vec2(screen));
    // Only the pixel goes into the ray, so the depth is found again by projecting the target onto
    // the direction. This gives a distance only because the direction has unit length, which is
    // checked below.
    const float along = glm::dot(target - ray.origin, ray.direction);
    EXPECT_NEAR(glm::distance(ray.GetPoint(along), target), 0, 1e-3f);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
}

TEST_F(CameraTest, ViewportRectLimitsTheScreenArea) {
    Screen::SetSize(400, 800);
    Camera* camera = Make({0, 0, -5});
    // The rectangle is x, y, width and height as fractions of the screen: 400 * 0.5 = 200 pixels
    // wide, starting at 200, so its centre is at x = 300. Vertically it covers 0 to 400, with its
    // centre at 200.
    camera->rect = Vec4(0.5f, 0, 0.5f, 0.5f);
    EXPECT_EQ(camera->pixelWidth(), 200);
    EXPECT_EQ(camera->pixelHeight(), 400);
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 300, 1e-3f);
    EXPECT_NEAR(centre.y, 200, 1e-3f);
}

TEST_F(CameraTest, TargetTextureGivesTheTextureSizeAndIsSharedByName) {
    Camera* camera = Make({0, 0, 0});
    camera->SetTargetTexture(RenderTexture::Get("Preview", 256, 128));
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    EXPECT_EQ(RenderTexture::Get("Preview").get(), camera->targetTexture().get());
}
