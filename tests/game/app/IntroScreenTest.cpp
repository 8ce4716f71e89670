// The start-up scene's logo drawn on the offscreen driver and saved under the
// build's screenshots folder, so the first thing a player sees can be looked at.
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Rgba.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiComponents.h"
#include "game/app/IntroController.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

class IntroScreenTest : public testing_support::EngineTest {};

engine::Color PixelAt(const std::vector<std::uint8_t>& frame, int x, int y) {
    const std::uint8_t* p = &frame[engine::RgbaOffset(x, y, WIDTH)];
    return engine::Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}
} // namespace

TEST_F(IntroScreenTest, TheLogoStandsOnTheCoverOnceFadedIn) {
    engine::RendererOptions options;
    options.headless = true;
    options.width = WIDTH;
    options.height = HEIGHT;
    ASSERT_TRUE(engine::Renderer::Init(options));
    engine::RegisterUiComponents();
    game::RegisterIntroComponents();
    engine::SceneManager::RegisterBuildScene(0, "Startup", engine::Templates::LoadScene("scenes/Startup"));
    engine::SceneManager::RegisterBuildScene(1, "Game", nullptr);
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
    // Fully faded in, just before it fades out again.
    StepSeconds(0.54);

    const std::filesystem::path dir(ROLLCRUSH_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::Renderer::Screenshot((dir / "StartupLogo.png").string()));
    std::vector<std::uint8_t> frame;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine::Renderer::ReadFrame(frame, width, height));
    ASSERT_EQ(width, WIDTH);
    // The violet cover in the corner, the white logo card above the middle.
    EXPECT_TRUE(Near(PixelAt(frame, 10, 10), engine::Color(0x5B / 255.0f, 0x3C / 255.0f, 0xF0 / 255.0f, 1)));
    EXPECT_TRUE(Near(PixelAt(frame, WIDTH / 2 - 110, HEIGHT / 2 + 200), engine::Color(1)));
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}
