// Screenshots of every crushable kind before, during and after its crush,
// drawn on the offscreen driver from the game's real templates. The images go
// to screenshots/objects/ under the test's working folder; each holds the
// three moments side by side.
#include "engine/anim/AnimComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Rgba.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/common/IRandomable.h"
#include "game/level/LevelComponents.h"
#include "game/objects/ObjectComponents.h"
#include "game/objects/colors/BallToyCashConfigs.h"
#include "game/objects/colors/PasteConfigCash.h"
#include "game/objects/crush/Crush.h"
#include "game/objects/pickups/ComplementItems.h"
#include "game/pool/EffectComponents.h"
#include "game/pool/PoolObjects.h"
#include "game/wheel/Wheel.h"
#include "game/wheel/WheelComponents.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace game;

namespace {

struct Kind {
    const char* name;
    // Progress shown as "during": past the break for the breaking kinds.
    float during;
};

const Kind KINDS[] = {
    {"Toothpaste", 0.5f},  {"Coke", 0.6f},   {"RubikCube", 0.75f},    {"ChristmasTreeToy", 0.75f},
    {"Watermelon", 0.75f}, {"Apple", 0.75f}, {"RubberChicken", 0.5f}, {"Cup", 0.75f},
    {"Washcloth", 0.5f},   {"Soap", 0.75f},
};

class CrushLookTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RendererOptions options;
        options.headless = true;
        options.width = 960;
        options.height = 400;
        options.samples = 4;
        options.drawOnDemand = true;
        ASSERT_TRUE(engine::Renderer::Init(options));
        BeforeLastFrameOfEachStep(&engine::Renderer::RequestFrame);
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimComponents();
        engine::RegisterParticleComponents();
        engine::RegisterRenderComponents();
        RegisterObjectComponents();
        RegisterEffectComponents();
        RegisterLevelComponents();
        RegisterWheelComponents();
        PasteConfigCash::Init();
        BallToyCashConfigs::Init();
        PoolObjects::Instance()->Init();

        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({-1.2f, 2.1f, -4.6f});
        cameraObject->transform().LookAt({0, 0.45f, 0});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->fieldOfView = 38;
        camera->backgroundColor = {0.55f, 0.78f, 0.98f, 1};
        engine::RenderSettings::SetSunDirection({0.35f, -1, 0.45f});

        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        auto mesh = std::make_shared<engine::Mesh>(
            engine::Mesh::FromJson(nlohmann::json{{"shape", "box"}, {"size", {12, 1, 6}}}, "ground"));
        ground->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        ground->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Material::Load("materials/level/Road"));
    }

    // The kind's template three times, at the three moments.
    std::vector<Crush*> Place(const std::string& kind, float during) {
        std::vector<Crush*> crushes;
        const float xs[] = {-1.9f, 0, 1.9f};
        const float values[] = {0, during, 1};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* o = engine::Templates::Instantiate("templates/objects/" + kind);
            if (!o)
                return {};
            o->transform().SetPosition({xs[i], 0, 0});
            for (IRandomable* r : o->GetComponentsInChildren<IRandomable>())
                r->RandomView();
            Crush* crush = o->GetComponent<Crush>();
            if (!crush)
                return {};
            crush->SetAnimationPlusValue(values[i]);
            crushes.push_back(crush);
        }
        return crushes;
    }

    static std::filesystem::path Folder() {
        const auto folder = std::filesystem::current_path() / "screenshots" / "objects";
        std::filesystem::create_directories(folder);
        return folder;
    }
};

} // namespace

TEST_F(CrushLookTest, EveryKindChangesAsItIsCrushed) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        const std::vector<Crush*> crushes = Place(kind.name, kind.during);
        ASSERT_EQ(crushes.size(), 3u);
        StepSeconds(0.25); // particles and puddles under way
        std::vector<std::uint8_t> frame;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(engine::Renderer::ReadFrame(frame, width, height));
        EXPECT_TRUE(engine::Renderer::Screenshot((Folder() / (std::string(kind.name) + ".png")).string()));
        // The crushed copy must look different from the intact one: compare
        // the left and right thirds of the picture.
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 3; ++x) {
                const std::uint8_t* a = &frame[engine::RgbaOffset(x, y, width)];
                const std::uint8_t* b = &frame[engine::RgbaOffset(x + 2 * width / 3, y, width)];
                differing += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
            }
        EXPECT_GT(differing, width * height / 150);
        for (Crush* crush : crushes)
            engine::GameObject::Destroy(&crush->GetGameObject());
        StepFrames(1);
    }
}

// The hazards and the wheel, for a look at how they read in play: a traffic
// light on red and on green, a spiked tramline safe and armed, and the wheel
// alive and dead.
TEST_F(CrushLookTest, HazardsAndWheelLookTheirPart) {
    // Framed as the game's camera frames the road ahead of the wheel.
    engine::Transform& camera = engine::Camera::main()->GetTransform();
    camera.SetPosition({-6.5f, 4.2f, -8.5f});
    camera.LookAt({0.6f, 1.0f, 0});
    engine::GameObject* red = engine::Templates::Instantiate("templates/objects/TrafficLights");
    ASSERT_NE(red, nullptr);
    red->transform().SetPosition({-1.2f, 0, 0});
    StepSeconds(0.3);
    EXPECT_TRUE(engine::Renderer::Screenshot((Folder() / "TrafficLightsRed.png").string()));
    StepSeconds(1.8); // green
    EXPECT_TRUE(engine::Renderer::Screenshot((Folder() / "TrafficLightsGreen.png").string()));
    engine::GameObject::Destroy(red);
    engine::GameObject* spikes = engine::Templates::Instantiate("templates/objects/TramlinWithSpikes");
    ASSERT_NE(spikes, nullptr);
    spikes->transform().SetPosition({-0.6f, 0, 0});
    StepFrames(2);
    EXPECT_TRUE(engine::Renderer::Screenshot((Folder() / "TramlinWithSpikes.png").string()));
    // Armed, as its switch leaves it: the teeth spring up and the warning lights.
    spikes->transform().Find("Spikes")->GetGameObject().GetComponent<engine::BoxCollider2D>()->SetIsTrigger(
        true);
    StepSeconds(0.3);
    EXPECT_TRUE(engine::Renderer::Screenshot((Folder() / "TramlinWithSpikesArmed.png").string()));
    engine::GameObject::Destroy(spikes);
    StepFrames(1);
    engine::Physics2D::SetGravity({0, 0});
    Wheel* alive = PoolObjects::Get<Wheel>(nullptr, {-1.0f, 0.5f, 0});
    ASSERT_NE(alive, nullptr);
    alive->Reset();
    camera.SetPosition({-1.6f, 1.8f, -4.2f});
    camera.LookAt({0, 0.45f, 0});
    Wheel* dead = PoolObjects::Get<Wheel>(nullptr, {1.0f, 0.48f, 0});
    ASSERT_NE(dead, nullptr);
    dead->Kill();
    StepSeconds(0.5);
    EXPECT_TRUE(engine::Renderer::Screenshot((Folder() / "Wheel.png").string()));
}

// The praise word over the road, caught at the height of its pop.
TEST_F(CrushLookTest, PraiseWordPopsOverTheRoad) {
    engine::RegisterUiComponents();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* label =
        engine::Templates::Instantiate("templates/objects/ComplementLabel", &canvas->transform());
    ASSERT_NE(label, nullptr);
    auto* praise = label->GetComponent<ComplementItems>();
    ASSERT_NE(praise, nullptr);
    praise->NextCompliment(); // the first call only shuffles
    StepSeconds(1);
    // A quick streak of crushes brings the next word.
    for (int can = 0; can < 4; ++can) {
        StepSeconds(0.2);
        engine::Templates::Instantiate("templates/objects/Coke")
            ->GetComponent<Crush>()
            ->SetAnimationPlusValue(1);
    }
    ASSERT_TRUE(praise->IsPopping());
    StepSeconds(0.25);
    EXPECT_GT(label->transform().localScale().x, 0.9f);
    EXPECT_FALSE(label->GetComponent<engine::Text>()->text().empty());
    EXPECT_TRUE(engine::Renderer::Screenshot((Folder() / "Praise.png").string()));
}
