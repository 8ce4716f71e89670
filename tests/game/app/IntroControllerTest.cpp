// The start-up scene from its shipped scene file: the logo fades in, the game
// scene loads beside it and becomes active, the colour scheme is applied once,
// logo and cover fade away and the start-up scene unloads itself, leaving the
// kit's loader behind until the kit is ready.
#include "game/app/IntroController.h"

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/TarvoConfigLoader.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoConfig.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using engine::SceneManager;
using game::IntroController;

namespace {
// What the start-up screen saw when it applied the colour scheme.
struct SchemeCall {
    // Minus one in these fields can't pass for a real reading: build indices start at 0 here and
    // alpha runs from 0 to 1.
    int activeBuildIndex = -1;
    float logoAlpha = -1;
    float coverAlpha = -1;
};

// SetUp() registers both scenes without opening either. Open() then loads scene 0 and hooks the
// probe before a single frame has run, so the test can't miss an early call.
class IntroControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterUiComponents();
        game::RegisterIntroComponents();
        // Index 0 is the scene Open() loads and the test later expects to be gone. Index 1 stands
        // in for the game and holds just GameRoot, enough to prove it was built.
        SceneManager::RegisterBuildScene(0, "Startup", engine::Templates::LoadScene("scenes/Startup"));
        SceneManager::RegisterBuildScene(1, "Game",
                                         [](engine::Scene&) { engine::GameObject::Create("GameRoot"); });
    }

    // Opens the start-up scene as the boot does and puts a probe in place of the colour scheme.
    void Open() {
        ASSERT_NE(SceneManager::LoadScene(0), nullptr);
        _intro = engine::World::FindObjectOfType<IntroController>();
        ASSERT_NE(_intro, nullptr);
        ASSERT_NE(_intro->m_LogoImg, nullptr);
        ASSERT_NE(_intro->m_FadeImg, nullptr);
        _logo = _intro->m_LogoImg;
        _cover = _intro->m_FadeImg;
        // The probe copies the alphas at the moment of the call, because both images fade to zero
        // afterwards and a later look could not tell whether the scheme came before the fade.
        _intro->onGameSceneActive = [this] {
            engine::Scene* active = SceneManager::GetActiveScene();
            _calls.push_back({active ? active->buildIndex() : -1, _logo->color.a, _cover->color.a});
        };
    }

    // A lookup by object name doesn't depend on a pointer into the start-up scene, so it still
    // works after that scene has unloaded.
    static bool LoaderExists() {
        return engine::GameObject::Find(game::TarvoConfigLoader::OBJECT_NAME) != nullptr;
    }

    // These three point into the start-up scene, so they may be read only until it unloads; the
    // last use below is the cover check ahead of the unloading step.
    IntroController* _intro = nullptr;
    engine::Image* _logo = nullptr;
    engine::Image* _cover = nullptr;
    std::vector<SchemeCall> _calls;
};
} // namespace

TEST_F(IntroControllerTest, RunsTheStartUpInItsOrder) {
    game::TarvoSettings settings;
    // The steps up to the unloading check add up to about 1.8 s, short of 3.7, so the loader must
    // still be there. The final 2.2 s brings the total to about 4.0, past the kit's start.
    settings.initSeconds = 3.7f;
    game::Tarvo::SetSettings(settings);
    game::Tarvo::init(game::TarvoConfig{});
    Open();
    ASSERT_FLOAT_EQ(_logo->color.a, 1.0f) << "the scene file authors the logo opaque";

    // One frame lets the controller start and take the logo from opaque to nearly clear; the 0.1
    // leaves room for the fade-in having already moved a little.
    StepFrames(1);
    EXPECT_LT(_logo->color.a, 0.1f) << "the logo starts transparent";
    EXPECT_NEAR(_intro->m_LogoArt->alpha(), _logo->color.a, 1e-6f) << "the rest of the picture keeps in step";
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_TRUE(LoaderExists());
    StepSeconds(0.4);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr) << "the game loads after the fade-in";
    EXPECT_TRUE(_calls.empty());

    // The clock goes from about 0.42 s to 0.62 s here, and the load, the activation and the
    // probe's call all fall in that window.
    StepSeconds(0.2);
    ASSERT_EQ(_calls.size(), 1u);
    EXPECT_EQ(_calls[0].activeBuildIndex, 1) << "after the game scene became active";
    EXPECT_FLOAT_EQ(_calls[0].logoAlpha, 1.0f) << "before the logo fades";
    EXPECT_FLOAT_EQ(_calls[0].coverAlpha, 1.0f);
    EXPECT_NE(engine::GameObject::Find("GameRoot"), nullptr)
        << "the game scene's objects are there behind the cover";

    // At about 0.92 s the logo is out while the cover is still part way, which shows the two fades
    // run one after the other.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(_logo->color.a, 0.0f);
    EXPECT_GT(_cover->color.a, 0.0f) << "the cover fades after the logo";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(_cover->color.a, 0.0f);
    ASSERT_NE(SceneManager::GetSceneByBuildIndex(0), nullptr) << "half a second of rest first";

    StepSeconds(0.6);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(0), nullptr) << "the start-up scene is gone";
    EXPECT_TRUE(engine::World::FindObjectsOfType<IntroController>(true).empty());
    ASSERT_NE(SceneManager::GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(_calls.size(), 1u) << "the colour scheme is applied once";
    EXPECT_TRUE(LoaderExists()) << "the loader waits for the kit";
    EXPECT_FALSE(game::TarvoConfigLoader::IsLoad);

    StepSeconds(2.2);
    EXPECT_TRUE(game::TarvoConfigLoader::IsLoad);
    EXPECT_FALSE(LoaderExists()) << "and leaves once the kit is ready";
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}
