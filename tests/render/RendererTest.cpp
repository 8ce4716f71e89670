// Real frames on the offscreen driver, checked pixel by pixel.
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Rgba.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using testing_support::Near;

namespace {
// Any two of these differ by a full 1 in some channel, far beyond Near's default tolerance of 0.1.
// BLACK is also MakeCamera's default background.
const Color RED(1, 0, 0, 1);
const Color GREEN(0, 1, 0, 1);
const Color BLACK(0, 0, 0, 1);

class RendererTest : public testing_support::RenderTest {};
} // namespace

TEST_F(RendererTest, RedCubeWhereTheCameraLooks) {
    MakeCamera({0, 0, -5});
    MakeCube({0, 0, 0}, RED);
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), RED)) << "the centre shows the cube";
    EXPECT_TRUE(Near(Pixel(1, 1), BLACK)) << "the corners show the background";
    // A unit cube 5 units away under a 60° vertical field of view spans about
    // 1 / (2 · 5 · tan 30°) of the height at its front face (4.5 units away).
    Vec4 box;
    const int count = CountNear(RED, 0.1f, &box);
    EXPECT_GT(count, 0);
    const float expected = HEIGHT / (2 * 4.5f * std::tan(30.0f * math::DEG2RAD));
    // The box holds the first and last matching rows, both inclusive, hence the + 1. The expected
    // height is 160 / (2 · 4.5 · 0.577), about 30.8 rows, and the two rows of slack cover rounding
    // at the edges.
    EXPECT_NEAR(box.w - box.y + 1, expected, 2.0f);
}

TEST_F(RendererTest, CubeOffCentreLandsWhereWorldToScreenSays) {
    Camera* camera = MakeCamera({0, 0, -6});
    MakeCube({1.2f, -2.0f, 0}, GREEN);
    Draw();
    // The point lies on the cube's front face, half a unit nearer than its centre, because that is
    // the surface the camera at z = -6 sees. Perspective would put the centre on a slightly
    // different pixel.
    const Vec3 screen = camera->WorldToScreenPoint({1.2f, -2.0f, -0.5f});
    EXPECT_TRUE(Near(Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y)), GREEN));
    EXPECT_GT(screen.x, WIDTH / 2.0f) << "x grows to the right";
    EXPECT_LT(screen.y, HEIGHT / 2.0f) << "y grows upwards, so a lower cube has a smaller y";
}

TEST_F(RendererTest, NearerCubeHidesTheFartherOne) {
    MakeCamera({0, 0, -5});
    // Both cubes cover the centre pixel, with front faces 6.5 and 4.5 units from the camera, so
    // the colour there tells which one won.
    MakeCube({0, 0, 2}, GREEN);
    MakeCube({0, 0, 0}, RED);
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), RED));
}

TEST_F(RendererTest, DisabledRendererAndInactiveObjectDrawNothing) {
    MakeCamera();
    GameObject* a = MakeCube({0, 0, 0}, RED);
    // At 4.5 units the view reaches about 2.6 above its centre, and this cube's top is at 2.5.
    // Both cubes are thus in view, and their absence comes from the switches below, not from
    // culling.
    GameObject* b = MakeCube({0, 2, 0}, GREEN);
    // Two separate ways to hide: a disabled component on an active object, and an enabled
    // component on an inactive object.
    a->GetComponent<MeshRenderer>()->SetEnabled(false);
    b->SetActive(false);
    Draw();
    EXPECT_EQ(CountNear(RED), 0);
    EXPECT_EQ(CountNear(GREEN), 0);
    EXPECT_EQ(Renderer::stats().meshDraws, 0);
}

TEST_F(RendererTest, CameraCullingMaskSkipsOtherLayers) {
    Camera* camera = MakeCamera();
    GameObject* cube = MakeCube({0, 0, 0}, RED);
    cube->GetComponent<MeshRenderer>()->layer = 5;
    // Every bit is set except bit 5, so the camera accepts all layers but the one the cube's
    // renderer was just put on.
    camera->cullingMask = ~(1 << 5);
    Draw();
    EXPECT_EQ(CountNear(RED), 0);
}

TEST_F(RendererTest, ObjectsOutsideTheViewAreCulledNotDrawn) {
    MakeCamera();
    MakeCube({0, 0, -20}, RED); // behind the camera
    MakeCube({40, 0, 0}, RED);  // far to the side
    MakeCube({0, 0, 0}, GREEN);
    Draw();
    // The green cube in the middle is the control: it must be drawn while the other two are
    // counted as culled, which rules out a frame that simply skips everything.
    EXPECT_EQ(Renderer::stats().culled, 2);
    EXPECT_EQ(Renderer::stats().meshDraws, 1);
}

TEST_F(RendererTest, ToonShadingBandsLitAndShadowedSides) {
    // A sphere lit from the upper left: its lit side shows the base colour,
    // its other side the shadow tint, with few tones in between.
    MakeCamera({0, 0, -4});
    // MakeCube gives the sphere a flat material, which ignores light, so it is replaced with the
    // toon one below.
    GameObject* ball = MakeCube({0, 0, 0}, RED, "sphere");
    auto toon = std::make_shared<Material>(ShaderKind::Toon);
    toon->SetColor(Color(1, 0.2f, 0.2f, 1));
    toon->SetColor("_ToonColor", Color(0.5f, 0.5f, 0.5f, 1));
    // A black rim and no outline keep other effects out of the two tones being measured.
    toon->SetColor("_RimColor", Color(0, 0, 0, 0));
    toon->SetFloat("_Outline", 0);
    ball->GetComponent<MeshRenderer>()->SetSharedMaterial(toon);
    // The vector is the way the light travels: right, down and away from the camera, so it arrives
    // from the upper left. The side facing away shows base times tint: 1 · 0.5 = 0.5 red and 0.2 ·
    // 0.5 = 0.1 green and blue.
    RenderSettings::SetSunDirection({1, -1, 1});
    Draw();
    const Color lit = Pixel(WIDTH / 2 - 12, HEIGHT / 2 + 12);
    const Color dark = Pixel(WIDTH / 2 + 12, HEIGHT / 2 - 12);
    EXPECT_TRUE(Near(lit, Color(1, 0.2f, 0.2f, 1), 0.05f)) << lit.r << " " << lit.g;
    EXPECT_TRUE(Near(dark, Color(0.5f, 0.1f, 0.1f, 1), 0.05f)) << dark.r << " " << dark.g;
}

TEST_F(RendererTest, EmissionFromIntensityBrightensTheMaterial) {
    MakeCamera();
    GameObject* cube = MakeCube({0, 0, 0}, RED);
    auto toon = std::make_shared<Material>(ShaderKind::Toon);
    // With base and rim both black, the 0.8 of blue at the centre has to come from _Intensity.
    toon->SetColor(Color(0, 0, 0, 1));
    toon->SetColor("_RimColor", Color(0));
    toon->SetColor("_Intensity", Color(0, 0, 0.8f, 1));
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(toon);
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), Color(0, 0, 0.8f, 1), 0.02f));
}

TEST_F(RendererTest, FogBlendsFarObjectsIntoTheFogColour) {
    Camera* camera = MakeCamera({0, 0, -5});
    camera->fogColor = Color(0, 0, 1, 1);
    // The fog grows evenly from fogStart to fogEnd, so at 4.5 of 10 units the pixel is 0.45 fog
    // blue and keeps 0.55 of the cube's red.
    camera->fogStart = 0;
    camera->fogEnd = 10;
    MakeCube({0, 0, 0}, RED);
    Draw();
    // The front face is 4.5 units away: 45 % fog.
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), Color(0.55f, 0, 0.45f, 1), 0.03f));
}

TEST_F(RendererTest, SquashFlattensASkinnedMeshAndWidensIt) {
    MakeCamera({0, 0, -4});
    GameObject* o = GameObject::Create("Puddle");
    auto* skinned = o->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(
        std::make_shared<Mesh>(Mesh::FromJson(nlohmann::json{{"shape", "sphere"}}, "ball")));
    skinned->SetSharedMaterial(Flat(RED));
    Draw();
    Vec4 round;
    // The round ball has to be measured before the second Draw, which overwrites the frame
    // CountNear reads.
    CountNear(RED, 0.1f, &round);
    skinned->SetSquash(0.5f);
    Draw();
    Vec4 flat;
    CountNear(RED, 0.1f, &flat);
    // The box is (minX, minY, maxX, maxY): w - y is the height, which must halve, and z - x the
    // width, which must grow by more than 15 %.
    EXPECT_NEAR(flat.w - flat.y, (round.w - round.y) * 0.5f, 2.0f);
    EXPECT_GT(flat.z - flat.x, (round.z - round.x) * 1.15f);
}

TEST_F(RendererTest, SpriteRendererDrawsATintedQuad) {
    MakeCamera({0, 0, -5});
    GameObject* lamp = GameObject::Create("Lamp");
    auto* sprite = lamp->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Load("shape:square"));
    sprite->color = GREEN;
    lamp->transform().SetLocalScale(Vec3(2));
    Draw();
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), GREEN));
    // The sprite is counted as a world quad, the same counter the particles below use.
    EXPECT_EQ(Renderer::stats().worldQuads, 1);
}

TEST_F(RendererTest, ParticlesDrawAsCameraFacingQuadsInOneBatch) {
    MakeCamera({0, 0, -5});
    GameObject* o = GameObject::Create("Sparks");
    auto* system = o->AddComponent<ParticleSystem>();
    system->startSpeed = Vec2(0, 0);
    system->startSize = Vec2(1, 1);
    // Five seconds outlast the single step of 1/60 s that Draw runs, so the 40 emitted particles
    // are still alive when the quads are counted.
    system->startLifetime = Vec2(5, 5);
    system->startColor = GREEN;
    system->Emit(40);
    Draw();
    EXPECT_EQ(Renderer::stats().worldQuads, 40);
    // One batch for the quads, nothing else drawn.
    EXPECT_EQ(Renderer::stats().drawCalls, 1);
    EXPECT_GT(Pixel(WIDTH / 2, HEIGHT / 2).g, 0.5f);
}

TEST_F(RendererTest, ScreenshotSavesTheLastFrameAsPng) {
    MakeCamera();
    MakeCube({0, 0, 0}, RED);
    Draw();
    const testing_support::TempFolder folder;
    const std::string path = (folder / "screenshot.png").string();
    ASSERT_TRUE(Renderer::Screenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, WIDTH);
    EXPECT_EQ(png->h, HEIGHT);
    // The loaded surface may have another pixel layout. On a little-endian machine ABGR8888 lies
    // in memory as red, green, blue, alpha, which is what the byte indexes below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    // Top-left of the file is the frame's top-left: the background.
    EXPECT_EQ(px[0], 0);
    // Rows are stepped by pitch, in bytes, since SDL may pad a row beyond width · 4.
    const std::uint8_t* centre = px + (HEIGHT / 2) * rgba->pitch + (WIDTH / 2) * 4;
    EXPECT_GT(centre[0], 230);
    EXPECT_LT(centre[1], 25);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST_F(RendererTest, ScreenshotToAnUnwritablePlaceFailsClearly) {
    MakeCamera();
    // A frame is drawn first, so that the failure comes from the path and not from having nothing
    // to save.
    Draw();
    EXPECT_FALSE(Renderer::Screenshot("/nonexistent-folder/shot.png"));
    EXPECT_GT(Log::ErrorCount(), 0);
}

TEST_F(RendererTest, NullBackendSubmitsTheSameFrame) {
    MakeCamera();
    MakeCube({0, 0, 0}, RED);
    MakeCube({1, 1, 0}, GREEN);
    // This cube is behind the camera, so the culled counts compared below are not merely zero
    // against zero.
    MakeCube({0, 0, -20}, GREEN);
    Draw();
    // The numbers are copied here because the second Init and step replace what stats() reports.
    const FrameStats gl = Renderer::stats();
    RendererOptions options;
    options.nullBackend = true;
    options.width = WIDTH;
    options.height = HEIGHT;
    // Init returns false with the null backend, yet the renderer keeps running and counting, as
    // the statistics below show.
    EXPECT_FALSE(Renderer::Init(options));
    EXPECT_EQ(Renderer::backend(), RenderBackendKind::Null);
    // The world is stepped directly because Draw also asserts that pixels can be read back, and
    // this backend has none.
    World::Step(1.0 / 60.0);
    const FrameStats null = Renderer::stats();
    EXPECT_EQ(null.drawCalls, gl.drawCalls);
    EXPECT_EQ(null.meshDraws, gl.meshDraws);
    EXPECT_EQ(null.triangles, gl.triangles);
    EXPECT_EQ(null.culled, gl.culled);
    // Nothing was drawn, so there is nothing to save.
    EXPECT_FALSE(Renderer::Screenshot("never-written.png"));
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error,
                      "Screenshot never-written.png: no drawn frame to save (the renderer draws nothing)"));
}

TEST_F(RendererTest, OnDemandDrawsOnlyTheFramesAskedFor) {
    RendererOptions options;
    options.headless = true;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.samples = 1;
    options.drawOnDemand = true;
    bool lastFrame = false;
    // The lambda captures lastFrame by reference, so setting the local later changes the answer
    // without another Init.
    options.drawFrame = [&lastFrame] { return lastFrame; };
    ASSERT_TRUE(Renderer::Init(options));
    EXPECT_FALSE(Renderer::drawsEveryFrame());
    Camera* camera = MakeCamera();
    MakeCube({0, 0, 0}, RED);
    // Draw would fail here: it asserts a readable frame, and none has been drawn yet.
    World::Step(1.0 / 60.0);
    EXPECT_EQ(Renderer::stats().meshDraws, 0) << "nobody asked for this frame";
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    EXPECT_FALSE(Renderer::ReadFrame(rgba, w, h));

    Renderer::RequestFrame();
    World::Step(1.0 / 60.0);
    EXPECT_EQ(Renderer::stats().meshDraws, 1);
    ASSERT_TRUE(Renderer::ReadFrame(rgba, w, h));
    EXPECT_EQ(rgba[engine::RgbaOffset(w / 2, h / 2, w)], 255) << "the drawn frame shows the cube";

    // A request lasts one frame; the kept frame stays the last drawn one.
    camera->backgroundColor = GREEN;
    World::Step(1.0 / 60.0);
    ASSERT_TRUE(Renderer::ReadFrame(rgba, w, h));
    // Byte 1 is the green channel of the buffer's first pixel, a corner the cube does not reach: 0
    // on the black background, 255 once the green one is drawn.
    EXPECT_EQ(rgba[1], 0) << "the corner still shows the old black background";

    lastFrame = true;
    World::Step(1.0 / 60.0);
    ASSERT_TRUE(Renderer::ReadFrame(rgba, w, h));
    EXPECT_EQ(rgba[1], 255) << "the frame the run asked for is drawn";
}

TEST_F(RendererTest, ALostContextDrawsNothingUntilItIsBackThenTheSamePicture) {
    MakeCamera();
    GameObject* cube = MakeCube({0, 0, 0}, RED);
    GameObject* lamp = GameObject::Create("Lamp");
    auto* sprite = lamp->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Load("shape:square"));
    sprite->color = GREEN;
    // Raised and moved nearer, the lamp leaves the centre pixel to the cube. Together with the
    // overlay, the scene has a mesh, a sprite and a texture to restore.
    lamp->transform().SetPosition(Vec3(0, 1.5f, -1));
    // A textured interface quad, uploaded before the loss like the font atlas.
    const Texture blue(2, 2, {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255});
    // The callback refers to blue, which is declared first and so outlives the connection.
    const ScopedConnection overlay = Renderer::AddOverlay([&blue](OverlayList& out) {
        OverlayVertex corners[4];
        const Vec2 at[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            corners[i].position = at[i];
            corners[i].uv = uv[i];
            // The first two values are half the quad's width and height, here 10 by 10 pixels; the
            // last selects how the quad is drawn.
            corners[i].shape = Vec4(5, 5, 0, static_cast<float>(OverlayKind::Texture));
        }
        out.AddQuad(&blue, true, corners);
    });
    Draw();
    const std::vector<std::uint8_t> before = _frame;
    ASSERT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), RED));
    ASSERT_TRUE(Near(Pixel(3, 3), Color(0, 0, 1, 1)));

    Renderer::ContextLost();
    EXPECT_TRUE(Renderer::contextLost());
    // Moving the cube during the loss makes an accidental redraw visible. Draw's own read still
    // succeeds, since the last drawn frame is kept.
    cube->transform().SetPosition(Vec3(0, -3, 0));
    Draw();
    EXPECT_EQ(_frame, before) << "nothing is drawn while the context is away";

    ASSERT_TRUE(Renderer::ContextRestored());
    EXPECT_FALSE(Renderer::contextLost());
    Draw();
    // This check shows that drawing has really resumed. Without it, the kept frame alone would
    // satisfy the comparison at the end.
    EXPECT_FALSE(Near(Pixel(WIDTH / 2, HEIGHT / 2), RED)) << "the moved cube is drawn";
    cube->transform().SetPosition(Vec3(0, 0, 0));
    Draw();
    // Every mesh, texture and program was made anew and draws the same frame.
    EXPECT_EQ(_frame, before);
}

TEST_F(RendererTest, AOneChannelTextureDrawsItsCoverageInTheTextsColour) {
    MakeCamera();
    // Coverage only, one byte a pixel, as the font atlas keeps it; the block
    // written clips at the texture's right edge.
    Texture coverage(4, 1, TextureFormat::Alpha8);
    const std::uint8_t block[3] = {255, 128, 0};
    // Written from x = 2 into a texture 4 wide, 255 lands in column 2 and 128 in column 3, while
    // the last byte falls outside and is dropped. The size of 4 confirms one byte a pixel.
    coverage.SetPixels(2, 0, 3, 1, block);
    EXPECT_EQ(coverage.pixels().size(), 4u);
    EXPECT_FLOAT_EQ(coverage.GetPixel(2, 0).a, 1.0f);
    EXPECT_FLOAT_EQ(coverage.GetPixel(0, 0).a, 0.0f);
    const ScopedConnection overlay = Renderer::AddOverlay([&coverage](OverlayList& out) {
        OverlayVertex corners[4];
        // Four columns over 40 pixels give ten pixels to each. Pixel 5 reads column 0 (0), pixel
        // 25 column 2 (255) and pixel 35 column 3, where 128 / 255 gives about half the green.
        const Vec2 at[4] = {{0, 0}, {40, 0}, {40, 10}, {0, 10}};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            corners[i].position = at[i];
            corners[i].uv = uv[i];
            corners[i].color = 0xff00ff00; // green
            corners[i].shape = Vec4(20, 5, 0, static_cast<float>(OverlayKind::Glyph));
        }
        out.AddQuad(&coverage, true, corners);
    });
    // Without smoothing a column keeps its value across its ten pixels instead of blending into
    // its neighbour.
    coverage.smooth = false;
    Draw();
    EXPECT_TRUE(Near(Pixel(5, 5), BLACK)) << "no coverage: nothing drawn";
    EXPECT_TRUE(Near(Pixel(25, 5), GREEN)) << "full coverage: the text's colour";
    EXPECT_TRUE(Near(Pixel(35, 5), Color(0, 0.5f, 0, 1)));
}

TEST_F(RendererTest, ADeviceResetSdlReportsMakesTheGraphicsAnewBeforeTheNextFrame) {
    MakeCamera();
    MakeCube({0, 0, 0}, RED);
    Draw();
    const std::vector<std::uint8_t> before = _frame;
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. The step inside the next Draw has to pick it up.
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    Draw();
    // An ignored event would leave the same picture, so the log lines are what prove the graphics
    // were rebuilt.
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Renderer: the graphics device was reset"));
    EXPECT_TRUE(Log::Contains(LogLevel::Info,
                              "Renderer: the graphics context is back; every GL object was made anew"));
    EXPECT_EQ(_frame, before);
}
