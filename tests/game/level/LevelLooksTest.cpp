// Draws the first level from the shipped content on the offscreen driver,
// framed as the game's camera frames the wheel, in a portrait and a
// landscape window: the ground reaches past the sides of any window, and
// the wheel's contact shadow darkens the road beside it.
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Rgba.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/boot/GameBoot.h"
#include "game/common/ApplicationObserver.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/progress/PlayerData.h"
#include "game/wheel/Wheel.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <vector>

using namespace game;

namespace {
struct Window {
    int width;
    int height;
};

void PrintTo(const Window& window, std::ostream* out) {
    *out << window.width << "x" << window.height;
}

class LevelLooksTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Window> {};

const engine::Color SKY{0.55f, 0.8f, 0.98f, 1};

float Brightness(const std::vector<std::uint8_t>& rgba, int width, const engine::Vec3& screen) {
    const std::size_t i = (static_cast<std::size_t>(screen.y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(screen.x)) *
                          4;
    return static_cast<float>(rgba[i] + rgba[i + 1] + rgba[i + 2]) / (3.0f * 255.0f);
}
} // namespace

TEST_P(LevelLooksTest, GroundFillsTheWindowBelowTheHorizonAndTheWheelHasAShadow) {
    const Window window = GetParam();
    engine::RendererOptions options;
    options.headless = true;
    options.width = window.width;
    options.height = window.height;
    options.samples = 1;
    ASSERT_TRUE(engine::Renderer::Init(options));
    GameBoot::RegisterComponents();
    engine::GameObject::Create("Application")->AddComponent<ApplicationObserver>();
    PlayerData::SetCurrentLevel(1);
    engine::GameObject* level = engine::Templates::Instantiate("templates/level/Level");
    ASSERT_NE(level, nullptr);
    auto* generator = level->GetComponent<LevelGenerator>();
    generator->GenerateLeve();
    const Wheel* wheel = generator->wayBuilders[0]->GetWheel();
    ASSERT_NE(wheel, nullptr);

    // The game scene's framing: behind the wheel on the camera's side of the
    // road, above it, looking ahead along the track.
    const engine::Vec3 at = wheel->GetTransform().position();
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    camera->farClipPlane = 300;
    camera->backgroundColor = SKY;
    eye->transform().SetPosition(at + engine::Vec3(-6, 7, -4.5f));
    eye->transform().LookAt(at + engine::Vec3(5.5f, 0, 0.8f));
    StepFrames(2);
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(engine::Renderer::ReadFrame(rgba, w, h));

    // Below the middle of the window no pixel shows the sky: the ground runs
    // on past the sides instead of ending in an edge.
    int sky = 0;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rgba[engine::RgbaOffset(x, y, w)];
            if (std::abs(p[0] - 140) < 8 && std::abs(p[1] - 204) < 8 && std::abs(p[2] - 250) < 8)
                ++sky;
        }
    EXPECT_EQ(sky, 0) << "sky-coloured pixels in the lower half of a " << w << "x" << h << " window";

    // The road just behind the tyre, on the camera's side, lies in its
    // shadow; a little further back it does not.
    const float shaded =
        Brightness(rgba, w, camera->WorldToScreenPoint(at + engine::Vec3(-0.35f, -0.5f, -0.3f)));
    const float open =
        Brightness(rgba, w, camera->WorldToScreenPoint(at + engine::Vec3(-1.6f, -0.5f, -0.3f)));
    EXPECT_LT(shaded, open * 0.8f) << "shadow " << shaded << ", open road " << open;
    EXPECT_GT(engine::Renderer::stats().shadows, 1);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, LevelLooksTest, ::testing::Values(Window{270, 480}, Window{480, 270}),
                         [](const auto& param) {
                             return param.param.width > param.param.height ? "Landscape" : "Portrait";
                         });
