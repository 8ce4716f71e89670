// The persistent watcher of the kit's start: polls every half second until
// the kit is ready, then signals once and removes its own object.
#include "game/ads/TarvoConfigLoader.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/kit/Tarvo.h"
#include "game/kit/TarvoConfig.h"
#include "tests/game/kit/TarvoKitFixture.h"

#include <gtest/gtest.h>

using game::Tarvo;
using game::TarvoConfigLoader;

namespace {
// Steps simulated time around the kit's start and follows the loader through its IsLoad flag, its
// OnLoad event and the existence of its object. That object is looked up by name, so it can be
// checked after it has been destroyed without keeping a pointer to it.
class TarvoConfigLoaderTest : public kit_tests::KitTest {
protected:
    // The loader on its persistent object, as the start-up screen makes it.
    static engine::GameObject* MakeLoader() {
        engine::GameObject* object = engine::GameObject::Create(TarvoConfigLoader::OBJECT_NAME);
        engine::SceneManager::DontDestroyOnLoad(object);
        object->AddComponent<TarvoConfigLoader>();
        return object;
    }
    static bool LoaderExists() { return engine::GameObject::Find(TarvoConfigLoader::OBJECT_NAME) != nullptr; }
};
} // namespace

TEST_F(TarvoConfigLoaderTest, PollsEveryHalfSecondUntilReadyThenDestroysItsObject) {
    game::TarvoSettings settings = Tarvo::settings();
    // 1.2 s falls between two polls. The checks at 0.5 and 1.0 s find the kit still starting, and
    // the one at 1.5 s is the first to see it ready. So at 1.3 s the flag is still false, and at
    // 1.55 s it is set.
    settings.initSeconds = 1.2f;
    Tarvo::SetSettings(settings);
    Tarvo::init(game::TarvoConfig{});
    int loads = 0;
    const auto onLoad = engine::Connect(TarvoConfigLoader::OnLoad, [&] { ++loads; });
    MakeLoader();

    StepSeconds(1.3);
    EXPECT_GE(Tarvo::initializedProgress(), 1.0f) << "the kit is ready at 1.2 s";
    EXPECT_FALSE(TarvoConfigLoader::IsLoad) << "the loader looks only every half second";
    EXPECT_TRUE(LoaderExists());
    StepSeconds(0.25);
    EXPECT_TRUE(TarvoConfigLoader::IsLoad) << "the check at 1.5 s sees it";
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(LoaderExists()) << "the loader's object is gone";
    StepSeconds(2);
    EXPECT_EQ(loads, 1);
}

TEST_F(TarvoConfigLoaderTest, AKitThatNeverGetsReadyIsPolledForTheRestOfTheRun) {
    MakeLoader();
    // Twenty seconds are about forty polls with no kit started, so a limit on the attempts would
    // show here.
    StepSeconds(20);
    EXPECT_FALSE(TarvoConfigLoader::IsLoad);
    EXPECT_TRUE(LoaderExists());
    Tarvo::init(game::TarvoConfig{});
    StepSeconds(1.1);
    EXPECT_TRUE(TarvoConfigLoader::IsLoad) << "still polling after 20 s";
    EXPECT_FALSE(LoaderExists());
}

TEST_F(TarvoConfigLoaderTest, SurvivesTheSceneThatMadeItBeingUnloaded) {
    engine::Scene* startup = engine::SceneManager::CreateScene("Startup");
    // The loader's object is made while this scene is active, so unloading it really puts the
    // persistence to the test.
    engine::SceneManager::SetActiveScene(startup);
    MakeLoader();
    engine::SceneManager::UnloadSceneNow(startup);
    StepFrames(2);
    EXPECT_TRUE(LoaderExists());
}
