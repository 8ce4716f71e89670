/*
 * Builds the real interface for the screen tests and gives them ways to look things up, tap them
 * and save pictures. SetUp prepares the engine, the player's data and the templates;
 * StartInterface then runs the first frame. Find resolves paths below the interface root, and Get,
 * Shown and the path form of TapOn rest on it. The two free functions work as a pair: one starts
 * the renderer, the other saves what it last drew.
 */
#include "tests/game/screens/GameUiFixture.h"

#include "engine/assets/Templates.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/app/ProgressUiComponents.h"
#include "game/kit/Tarvo.h"
#include "game/objects/ObjectComponents.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/garage/GarageComponents.h"
#include "game/screens/shop/ShopComponents.h"
#include "game/shop/CounterComponents.h"
#include "game/wheel/WheelComponents.h"
#include "game/widgets/WidgetComponents.h"
#include "game/widgets/buttons/ButtonStates.h"
#include "tests/game/widgets/UiTestKit.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

namespace screens_test {

// The order matters: component types are registered before the templates that use them are
// instantiated, and Configure runs before RewardManager::Init so a test's own rewards are in
// place.
void GameUiTest::SetUp() {
    EngineTest::SetUp();
    ui_test::UseTestScreen();
    // No ads unless a test asks for them: no interstitial is available and no
    // rewarded video is ever earned.
    game::Tarvo::SetMode(game::TarvoMode::None);
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterParticleComponents();
    game::RegisterObjectComponents();
    game::RegisterScreenComponents();
    game::RegisterWidgetComponents();
    game::RegisterProgressUiComponents();
    game::RegisterCounterComponents();
    game::RegisterShopComponents();
    game::RegisterGarageComponents();
    game::RegisterWheelComponents();
    game::ButtonStates::Init();
    Configure();
    game::RewardManager::Init();
    game::PlayerData::Init();
    _previews = Templates::Instantiate("templates/ui/Previews");
    _ui = Templates::Instantiate("templates/ui/GameUI");
    // A fatal failure here makes gtest skip the test body, so tests can use both objects without
    // checking them.
    ASSERT_NE(_ui, nullptr);
    ASSERT_NE(_previews, nullptr);
}

void GameUiTest::StartInterface() {
    StepFrames(1);
}

GameObject* GameUiTest::Find(const std::string& path) const {
    Transform* found = _ui ? _ui->transform().Find(path) : nullptr;
    return found ? &found->GetGameObject() : nullptr;
}

void GameUiTest::TapOn(const std::string& path) const {
    GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    TapOn(*object);
}

void GameUiTest::TapOn(GameObject& object) const {
    auto* rect = object.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr) << object.name();
    // Refreshed first so that the corners are read from the current layout.
    UiSystem::Refresh();
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite each other, so their average is the middle: (100, 200) and
    // (300, 260) give (200, 230).
    ui_test::Tap(Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
}

// A path that does not exist also gives false, so a check that a page is not shown passes on a
// misspelt name.
bool GameUiTest::Shown(const std::string& page) const {
    auto* canvas = Get<Canvas>(page);
    return canvas && canvas->enabled();
}

GameObject* StartScreenshotRenderer() {
    RendererOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    options.drawOnDemand = true;
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(Renderer::Init(options));
    // With drawOnDemand set, this hook is what asks for a frame, so SaveFrame needs a step run
    // before it.
    testing_support::EngineTest::BeforeLastFrameOfEachStep(&Renderer::RequestFrame);
    GameObject* sky = GameObject::Create("Sky");
    sky->SetTag("MainCamera");
    sky->AddComponent<Camera>()->backgroundColor = Color(0.5f, 0.78f, 0.95f, 1);
    return sky;
}

void SaveFrame(const std::string& dir, const std::string& name) {
    std::filesystem::create_directories(dir);
    const std::string file = (std::filesystem::path(dir) / (name + ".png")).string();
    ASSERT_TRUE(Renderer::Screenshot(file));
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(Renderer::ReadFrame(rgba, w, h));
    int differing = 0;
    // Counts pixels whose red, green or blue differs from the first pixel's; alpha is ignored.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        differing += rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2];
    // More than a fiftieth must differ: at 540 by 960 that is over 10368 of 518400 pixels. The
    // picture is already on disk by now, so a failing one can still be looked at.
    EXPECT_GT(differing, w * h / 50) << name;
    std::printf("screenshot %s\n", file.c_str());
}

} // namespace screens_test
