// A small scene with every kind of thing the renderer draws: a track with a
// wheel, objects to crush, a hazard, a burst of particles, and the game
// screen's interface on top; saved as a PNG, and probed where its parts belong.
#include "engine/core/Rgba.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Slider.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiFixture.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

using namespace engine;
using nlohmann::json;
using testing_support::Ui;

namespace {
// Builds a toon material from hex colours. Without a shadow colour, _ToonColor stays as a new
// Material has it. The local c serves both colours in turn, so the first SetColor has to come
// before the second parse.
std::shared_ptr<Material> Toon(const char* hex, const char* shadow = nullptr) {
    auto m = std::make_shared<Material>();
    Color c;
    ParseHexColor(hex, c);
    m->SetColor(c);
    if (shadow) {
        ParseHexColor(shadow, c);
        m->SetColor("_ToonColor", c);
    }
    return m;
}

// Puts a mesh described in JSON into the scene with its materials. The "material" number of a part
// picks from the materials list by position, so the order of that list matters: for the wheel, 0
// is the tyre's and 1 the hub's and spokes'. The position and angles are local, hence relative to
// the parent when one is passed.
GameObject* Model(const json& description, std::vector<std::shared_ptr<Material>> materials,
                  const Vec3& position, const Vec3& euler = Vec3(0), Transform* parent = nullptr) {
    GameObject* o = GameObject::Create("Model", parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalEulerAngles(euler);
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(Mesh::FromJson(description, "demo")));
    o->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
    return o;
}

Color Hex(const char* hex) {
    Color c;
    ParseHexColor(hex, c);
    return c;
}

class DemoScene : public testing_support::EngineTest {};
} // namespace

// Runs in three stages: build the world and the interface, step some frames, then check the saved
// file, the draw counts and single pixels. The probes at the end are tied to the positions, sizes
// and colours set on the way, so moving an object or the camera can mean moving its probe as well.
TEST_F(DemoScene, SavesAScreenshotOfTheTestScene) {
    RendererOptions options;
    options.headless = true;
    ASSERT_TRUE(Renderer::Init(options));
    RenderSettings::SetSunDirection({-0.4f, -0.85f, 0.35f});

    // Track: alternating chunks along x, with kerbs.
    for (int i = -2; i < 7; ++i) {
        // Nine chunks, centred from x = -8 to x = 24. They are 4 long and 4 apart, so they meet
        // without gaps and cover -10 to 26.
        const float x = static_cast<float>(i) * 4.0f;
        // The box is 0.6 tall and centred at -0.3, which puts its top at y = 0, the floor for the
        // objects below: the can, 1.1 tall, stands at y 0.55 and the ball of radius 0.5 at 0.5.
        // For a negative odd i the remainder is -1, which still counts as true, so the colours
        // alternate across zero too.
        Model(json{{"shape", "roundedBox"}, {"size", {4, 0.6, 3.2}}, {"radius", 0.12}},
              {Toon(i % 2 ? "#FFD9A8" : "#FFC98A", "#D9A0C8")}, {x, -0.3f, 0});
        // A kerb reaches from y -0.025 to 0.225, sunk a little into the road, and from 1.35 to
        // 1.65 across, just past the road's edge at 1.6.
        Model(json{{"shape", "roundedBox"}, {"size", {4, 0.25, 0.3}}, {"radius", 0.1}}, {Toon("#FF7AA2")},
              {x, 0.1f, -1.5f});
        Model(json{{"shape", "roundedBox"}, {"size", {4, 0.25, 0.3}}, {"radius", 0.1}}, {Toon("#FF7AA2")},
              {x, 0.1f, 1.5f});
    }
    // The wheel: a tyre, a hub and spokes.
    GameObject* wheel =
        Model(json::parse(R"({"parts": [
            {"shape": "torus", "radius": 0.7, "tube": 0.32, "rotation": [90, 0, 0], "material": 0},
            {"shape": "cylinder", "radius": 0.42, "height": 0.5, "rotation": [90, 0, 0], "material": 1},
            {"shape": "box", "size": [1.3, 0.14, 0.2], "material": 1},
            {"shape": "box", "size": [0.14, 1.3, 0.2], "material": 1}]})"),
              {Toon("#5A63A8", "#2F3570"), Toon("#5EE0FF", "#4C7BD9")}, {0, 1.02f, 0}, {0, 0, 20});
    // Things to crush: a soda can, a toothpaste tube, a toy ball, a puzzle cube, a cup.
    Model(json::parse(R"({"parts": [
            {"shape": "cylinder", "radius": 0.38, "height": 1.1, "material": 0},
            {"shape": "cylinder", "radius": 0.3, "height": 0.1, "position": [0, 0.58, 0], "material": 1}]})"),
          {Toon("#FF4D5E", "#B0306A"), Toon("#E8ECF5")}, {3.2f, 0.55f, 0});
    // The tube lies along x: its parts are turned 90 degrees about z. With a radius of 0.28 at y
    // 0.3 it clears the road by 0.02.
    Model(json::parse(R"({"parts": [
            {"shape": "capsule", "radius": 0.28, "height": 1.5, "rotation": [0, 0, 90], "material": 0},
            {"shape": "cylinder", "radius": 0.16, "height": 0.3, "position": [0.85, 0, 0], "rotation": [0, 0, 90],
             "material": 1}]})"),
          {Toon("#7CF29C", "#3FA6A0"), Toon("#FFFFFF")}, {5.6f, 0.3f, -0.5f});
    Model(json{{"shape", "sphere"}, {"radius", 0.5}}, {Toon("#FFD23F", "#E0803C")}, {7.8f, 0.5f, 0.4f});
    Model(json{{"shape", "roundedBox"}, {"size", {0.9, 0.9, 0.9}}, {"radius", 0.12}},
          {Toon("#A27BFF", "#5A4BC0")}, {10.2f, 0.45f, 0}, {0, 30, 0});
    Model(json{{"shape", "tube"}, {"radius", 0.42}, {"innerRadius", 0.34}, {"height", 0.8}},
          {Toon("#FFFFFF", "#A8B8E8")}, {12.4f, 0.4f, -0.3f});
    // A hazard: traffic lights with a lit red lamp.
    GameObject* lights = Model(json::parse(R"({"parts": [
            {"shape": "cylinder", "radius": 0.09, "height": 2.6, "position": [0, 1.3, 0], "material": 0},
            {"shape": "roundedBox", "size": [0.7, 1.3, 0.5], "radius": 0.15, "position": [0, 2.9, 0], "material": 0}]})"),
                               {Toon("#2E3350", "#181A30")}, {15.5f, 0, 1.4f});
    // Unlit, so that the lamp shows its plain red as if it glowed; the dark lamp below it is an
    // ordinary toon material.
    auto lamp = std::make_shared<Material>(ShaderKind::Unlit);
    lamp->SetColor(Hex("#FF3B3B"));
    // The lamps are children of the lights, so their positions are measured from the foot of the
    // pole. The housing ends at x -0.35 and a lamp reaches -0.26 - 0.22 = -0.48, so it bulges out
    // on the side facing the camera.
    Model(json{{"shape", "sphere"}, {"radius", 0.22}}, {lamp}, {-0.26f, 3.22f, 0}, Vec3(0),
          &lights->transform());
    auto off = Toon("#4A2A35");
    Model(json{{"shape", "sphere"}, {"radius", 0.22}}, {off}, {-0.26f, 2.62f, 0}, Vec3(0),
          &lights->transform());

    // Sparks of a crush.
    GameObject* sparks = GameObject::Create("Sparks");
    // The burst starts at the soda can's x, close to its top at y 1.1.
    sparks->transform().SetPosition({3.2f, 1.0f, 0});
    sparks->transform().SetEulerAngles({-90, 0, 0});
    auto* system = sparks->AddComponent<ParticleSystem>();
    system->startSpeed = Vec2(2.5f, 5);
    system->startSize = Vec2(0.12f, 0.24f);
    system->startLifetime = Vec2(0.6f, 1.0f);
    system->spreadAngle = 60;
    system->gravityModifier = 0.6f;
    // The last key ends in alpha 00, so a spark fades out as it turns pink.
    system->colorOverLifetime = {{0, Hex("#FFFFFF")}, {0.3f, Hex("#FFF27A")}, {1, Hex("#FF6FA000")}};
    // The shortest lifetime is 0.6 s and the 24 frames stepped before the screenshot last 0.4 s,
    // so the sparks are still alive when the world quads are counted.
    system->Emit(60);
    sparks->AddComponent<ParticleSystemRenderer>()->SetSprite(Sprite::Load("shape:circle"));

    // The camera rig follows the wheel from behind and above.
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Hex("#9FD8FF");
    camera->fogColor = Hex("#CDEBFF");
    camera->fogStart = 14;
    camera->fogEnd = 40;
    camera->fieldOfView = 50;
    auto* rig = cameraObject->AddComponent<CameraRig>();
    rig->followOffset = Vec3(-7.0f, 5.0f, -2.6f);
    rig->lookAtOffset = Vec3(8, 0, 0);
    rig->SetTarget(wheel);
    // Snapping comes after the offsets and the target, which decide where the camera belongs. The
    // probes on the can and the cube need the view to be in place by the time of the screenshot.
    rig->SnapToTarget();

    // The game screen: progress bar with the level number, crystal counter, start hint and button.
    Transform& canvas = Ui::MakeCanvas()->GetTransform();
    GameObject* top = Ui::MakeElement(canvas, Vec2(0), {0, 0}, "Top");
    auto* topRect = top->GetComponent<RectTransform>();
    // Stretched along the canvas's top edge with the pivot on that edge: a width delta of 0 means
    // the full width, and the strip runs from 40 to 300 units below the top.
    topRect->SetAnchors({0, 1}, {1, 1});
    topRect->SetPivot({0.5f, 1});
    topRect->SetSizeDelta({0, 260});
    topRect->SetAnchoredPosition({0, -40});
    // The strip's centre is 170 units below the canvas top and the bar 40 lower, at 210, which is
    // 105 pixels at half scale; the bar's probes read row 104. Its radius of 28 is half its
    // height, giving round ends.
    Image* track = Ui::MakeImage(top->transform(), {0, -40}, {640, 56}, Hex("#FFFFFFCC"), "ProgressBack");
    track->shape = ImageShape::RoundedRect;
    track->cornerRadius = 28;
    Image* fill = Ui::MakeImage(track->GetTransform(), Vec2(0), {0, 0}, Hex("#FF6FA0"), "Fill");
    fill->shape = ImageShape::RoundedRect;
    fill->cornerRadius = 22;
    // A negative delta is an inset, which makes sense on stretched anchors. It leaves 56 - 12 = 44
    // units of height, and the corner radius of 22 is half of that.
    fill->rectTransform()->SetSizeDelta({-12, -12});
    auto* slider = track->GetGameObject().AddComponent<Slider>();
    slider->SetFillRect(fill->rectTransform());
    // The bar covers pixels 110 to 430 across, so a value of 0.42 ends the fill near x 244. The
    // probes at 150 and 380 fall on either side of it.
    slider->SetValue(0.42f);
    Text* level = Ui::MakeText(top->transform(), {0, 40}, {600, 100}, "LEVEL <color=#FF6FA0>3</color>", 64);
    level->shadowOffset = Vec2(0, -5);
    level->shadowColor = Color(0.1f, 0.15f, 0.35f, 0.35f);
    Image* pill = Ui::MakeImage(canvas, {330, 820}, {300, 96}, Hex("#2E335099"), "Crystals");
    pill->shape = ImageShape::RoundedRect;
    pill->cornerRadius = 48;
    // The pill's centre is at pixel (435, 70) and the gem 50 pixels to its left, at (385, 70),
    // where its probe looks.
    Image* gem = Ui::MakeImage(pill->GetTransform(), {-100, 0}, {70, 70}, Hex("#5EE0FF"), "Gem");
    gem->SetSprite(Sprite::Load("shape:star"));
    Text* count = Ui::MakeText(pill->GetTransform(), {30, 0}, {180, 90}, "1250", 52);
    count->alignment = TextAnchor::MiddleCenter;

    Text* hint = Ui::MakeText(canvas, {0, -430}, {1000, 120}, "<b>TAP</b> TO ROLL!", 76);
    hint->shadowOffset = Vec2(0, -6);
    hint->shadowColor = Color(0.1f, 0.15f, 0.35f, 0.4f);
    Image* button = Ui::MakeImage(canvas, {0, -640}, {520, 150}, Hex("#7CF29C"), "Play");
    button->shape = ImageShape::RoundedRect;
    button->cornerRadius = 75;
    GameObject* shineObject = &button->GetGameObject();
    auto* shine = shineObject->AddComponent<ShineEffect>();
    shine->duration = 1.0f;
    Text* play = Ui::MakeText(button->GetTransform(), Vec2(0), {520, 150}, "PLAY", 70);
    play->color = Hex("#1E5A3A");
    Image* ring = Ui::MakeImage(canvas, {-380, -640}, {120, 120}, Hex("#FFD23F"), "Timer");
    ring->shape = ImageShape::Circle;
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->SetFillAmount(0.7f);

    StepFrames(24);
    const testing_support::TempFolder folder;
    const std::string path = (folder / "render_demo.png").string();
    ASSERT_TRUE(Renderer::Screenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    const FrameStats& stats = Renderer::stats();
    // These are lower bounds, not exact counts: the scene holds 36 models, so there is room for
    // some to be culled or drawn together.
    EXPECT_GT(stats.meshDraws, 12);
    EXPECT_GT(stats.worldQuads, 0);
    EXPECT_GT(stats.overlayQuads, 10);

    // What it drew, where it belongs (a 540 x 960 frame; y counts from the top).
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    // An assertion, since the lookup below indexes the buffer without checking that it was filled.
    ASSERT_TRUE(Renderer::ReadFrame(rgba, width, height));
    // Rows in the buffer run from the bottom up, so y is flipped: in a frame 960 high, y = 0 reads
    // row 959. Alpha is set to full, as the comparison leaves it out.
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = &rgba[engine::RgbaOffset(x, height - 1 - y, width)];
        return Color(p[0], p[1], p[2], 255) / 255.0f;
    };
    // The tolerance of 0.12 per channel lets values differ by up to 30 of 255.
    const auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.12f && std::abs(a.g - b.g) < 0.12f && std::abs(a.b - b.b) < 0.12f;
    };
    // The colours are those expected on the frame, after shading and blending, not always the ones
    // set above. The bar's track is white at alpha CC (0.8) over the sky: red gives 0.8 × 255 +
    // 0.2 × 159 = 236, which is EC.
    const struct {
        const char* what;
        int x, y;
        Color colour;
    } probes[] = {
        {"the sky", 10, 400, Hex("#9FD8FF")},
        {"the road", 200, 900, Hex("#FFC98A")},
        {"the soda can", 195, 640, Hex("#B00E27")},
        {"the puzzle cube", 290, 470, Hex("#4E40C9")},
        {"the progress bar's fill", 150, 104, Hex("#FF6FA0")},
        {"the progress bar's track", 380, 104, Hex("#ECF7FF")},
        {"the crystal counter's gem", 385, 69, Hex("#5EE0FF")},
        {"the play button", 170, 800, Hex("#7CF29C")},
        {"the timer ring", 80, 800, Hex("#FFD23F")},
    };
    // The checks do not stop at the first miss, so one run reports every probe that is off, with
    // its name and the colour seen.
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.what);
        const Color seen = at(probe.x, probe.y);
        EXPECT_TRUE(near(seen, probe.colour)) << seen.r << " " << seen.g << " " << seen.b;
    }
}
