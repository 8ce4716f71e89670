// The kit's banner and overlays drawn over a real level on the offscreen
// driver, saved under the build's screenshots folder so they can be looked at.
#include "engine/anim/AnimComponents.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Rgba.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiComponents.h"
#include "game/camera/CameraComponents.h"
#include "game/kit/TarvoInterstitial.h"
#include "game/kit/TarvoRatePrompt.h"
#include "game/kit/TarvoRewarded.h"
#include "game/level/BaseChunk.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WayBuilder.h"
#include "game/objects/ObjectComponents.h"
#include "game/objects/colors/BallToyCashConfigs.h"
#include "game/objects/colors/PasteConfigCash.h"
#include "game/pool/EffectComponents.h"
#include "game/pool/PoolObjects.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/wheel/WheelComponents.h"
#include "tests/game/kit/TarvoKitFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Color;
using game::Tarvo;

namespace {
// These match the screen size that KitTest::SetUp sets, so a point from ScreenCentre can be used
// directly as a pixel position.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

class TarvoScreens : public kit_tests::KitTest {
protected:
    // The order matters: the base sets the screen size and the short timings, the renderer must be
    // up before the level is built and frames are stepped, and StartReady comes last because it
    // runs 0.8 s of frames over the finished level.
    void SetUp() override {
        KitTest::SetUp();
        engine::RendererOptions options;
        options.headless = true;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.drawOnDemand = true;
        ASSERT_TRUE(engine::Renderer::Init(options));
        // With drawOnDemand set, the frame is requested ahead of the last one of each step, so
        // Shoot captures the state in which the step ended.
        BeforeLastFrameOfEachStep(&engine::Renderer::RequestFrame);
        BuildLevel();
        StartReady();
    }

    // Level 1 of the shipped content, seen as the game's camera sees its start.
    static void BuildLevel() {
        // The registrations and Init calls come before the template is instantiated and the level
        // generated, since both build on them.
        engine::RegisterAnimComponents();
        engine::RegisterParticleComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        game::RegisterCameraComponents();
        game::RegisterEffectComponents();
        game::RegisterLevelComponents();
        game::RegisterObjectComponents();
        game::RegisterWheelComponents();
        game::BallToyCashConfigs::Init();
        game::PasteConfigCash::Init();
        game::RewardManager::Init();
        game::PlayerData::Init();
        game::PoolObjects::Instance()->Init();
        engine::GameObject* level = engine::Templates::Instantiate("templates/level/Level");
        ASSERT_NE(level, nullptr);
        auto* generator = level->GetComponent<game::LevelGenerator>();
        generator->GenerateLeve();
        // The start chunk is read after GenerateLeve, which lays the chunks. The eye goes 5 units
        // behind it along x, 6 up and 9 to the side, and looks at a point 5 units ahead.
        const engine::Vec3 start = generator->wayBuilders[0]->StartChunk->GetTransform().position();
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 50;
        camera->backgroundColor = {0.55f, 0.8f, 0.98f, 1};
        eye->transform().SetPosition(start + engine::Vec3(-5, 6, -9));
        eye->transform().LookAt(start + engine::Vec3(5, 0, 0));
        // Any other camera is switched off, leaving this one to supply the picture.
        for (engine::Camera* other : engine::Camera::allCameras())
            if (other != camera)
                other->SetEnabled(false);
    }

    // Saves the last frame and keeps its pixels for the checks.
    void Shoot(const std::string& name) {
        const std::filesystem::path dir(ROLLCRUSH_SCREENSHOT_DIR);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(engine::Renderer::Screenshot((dir / (name + ".png")).string()));
        int width = 0;
        int height = 0;
        ASSERT_TRUE(engine::Renderer::ReadFrame(_frame, width, height));
        // Pixel computes its offsets from WIDTH, so a frame of another size would give wrong
        // colours or reads out of bounds.
        ASSERT_EQ(width, WIDTH);
        ASSERT_EQ(height, HEIGHT);
    }

    // The pixel at (x, y), y up from the bottom.
    Color Pixel(int x, int y) const {
        // Valid only after a Shoot, as _frame is empty until then. Bytes are scaled to the 0 to 1
        // range of Color, so 255 becomes 1.
        const std::uint8_t* p = &_frame[engine::RgbaOffset(x, y, WIDTH)];
        return Color(p[0], p[1], p[2], p[3]) / 255.0f;
    }

    // Compares each colour channel by itself and ignores alpha. The default tolerance of 0.08 is
    // about 20 steps out of 255.
    static bool Near(const Color& a, const Color& b, float tolerance = 0.08f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    // Overwritten by each Shoot, so a test must read its pixels before it takes the next picture.
    std::vector<std::uint8_t> _frame;
};

const Color WHITE(1, 1, 1, 1);
} // namespace

TEST_F(TarvoScreens, TheBannerRunsAlongTheBottomOfTheGame) {
    Tarvo::showBanner();
    StepFrames(2);
    Shoot("KitBanner");
    EXPECT_TRUE(Near(Pixel(WIDTH / 2, 10), WHITE)) << "the strip is at the bottom";
    EXPECT_FALSE(Near(Pixel(WIDTH / 2, 200), WHITE)) << "the game shows above it";
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(TarvoScreens, TheInterstitialCoversTheScreenAndThenOffersItsClose) {
    ASSERT_TRUE(Tarvo::showInterstitial("ad_interstitial_level_completed", nullptr));
    // Halfway through the fixture's countdown of 1.0 s.
    StepSeconds(0.5);
    Shoot("KitInterstitialCountdown");
    const Color card = Pixel(60, 300);
    EXPECT_GT(card.b, card.g) << "the violet card fills the middle";
    // 1.4 s in total, which leaves 0.4 s after the countdown for the close control to come in.
    StepSeconds(0.9);
    // The cast gives null both when no overlay is up and when it is of another kind, so one
    // assertion covers the two.
    auto* overlay = dynamic_cast<game::TarvoInterstitial*>(Tarvo::CurrentOverlay());
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->closeControl(), nullptr);
    Shoot("KitInterstitial");
    // The sample lies 20 pixels right of the centre and 2 below it, since y runs upwards.
    const engine::Vec2 close = game::TarvoUi::ScreenCentre(*overlay->closeControl());
    // The white disc of the close control, beside its dark cross.
    EXPECT_TRUE(Near(Pixel(static_cast<int>(close.x) + 20, static_cast<int>(close.y) - 2), WHITE));
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(TarvoScreens, TheRewardedVideoShowsItsProgressAndTheEarnedReward) {
    Tarvo::showRewarded("ad_rewarded_revive", nullptr);
    // The fixture's video lasts 2.0 s: this picture is taken halfway, and the next step brings the
    // total to 2.2 s, past the end.
    StepSeconds(1.0);
    Shoot("KitRewarded");
    StepSeconds(1.2);
    auto* video = dynamic_cast<game::TarvoRewarded*>(Tarvo::CurrentOverlay());
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->isWatched());
    StepSeconds(0.4);
    Shoot("KitRewardedEarned");
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(TarvoScreens, TheRatePromptShowsFiveStarsOnADimmedGame) {
    ASSERT_TRUE(Tarvo::showRateAppPopup());
    StepSeconds(0.4);
    Shoot("KitRatePrompt");
    // This is pixel (90, 600), left of the centre and above it.
    EXPECT_TRUE(Near(Pixel(WIDTH / 2 - 180, HEIGHT / 2 + 120), WHITE)) << "the white dialog in the middle";
    auto* prompt = dynamic_cast<game::TarvoRatePrompt*>(Tarvo::CurrentOverlay());
    ASSERT_NE(prompt, nullptr);
    Tap(*prompt->star(3));
    // Stays below the fixture's rateThanksSeconds of 0.5, so the picture is taken before that time
    // is up.
    StepSeconds(0.4);
    Shoot("KitRatePromptRated");
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}
