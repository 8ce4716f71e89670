#include "game/boot/ScreenshotKey.h"

#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <SDL_events.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScreenshotKeyTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RendererOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 48;
        options.samples = 1;
        ASSERT_TRUE(engine::Renderer::Init(options));
        // The key saves the frame on the screen: one must have been drawn.
        engine::Renderer::RenderFrame();
        engine::DataFolder::SetPath(_data.String());
    }
    void TearDown() override {
        engine::Renderer::Shutdown();
        EngineTest::TearDown();
    }
    static void PressF12() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_F12;
        engine::Application::SdlEvent().Raise(event);
    }
    testing_support::TempFolder _data{"data"};
};

// F12 in a later run: the pictures an earlier run left are the player's and
// keep their bytes; the new ones take the numbers that are free.
TEST_F(ScreenshotKeyTest, F12TakesTheNextFreeNumberAndOverwritesNoPicture) {
    _data.Write("screenshot-1.png", "an earlier run's picture");
    _data.Write("screenshot-3.png", "another one");
    game::ScreenshotKey::Attach();
    PressF12();
    PressF12();
    EXPECT_EQ(Contents(_data / "screenshot-1.png"), "an earlier run's picture");
    EXPECT_EQ(Contents(_data / "screenshot-3.png"), "another one");
    for (const char* made : {"screenshot-2.png", "screenshot-4.png"}) {
        SCOPED_TRACE(made);
        ASSERT_TRUE(fs::exists(_data / made));
        EXPECT_EQ(Contents(_data / made).substr(1, 3), "PNG");
    }
    EXPECT_FALSE(fs::exists(_data / "screenshot-5.png"));
}

} // namespace
