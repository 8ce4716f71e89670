/*
 * Checks loading and unloading of scenes by build index, using lookups by object name to see what
 * is alive. The fixture registers two small scenes, and each test then loads the ones it needs.
 * Asynchronous operations are driven by stepping frames by hand, while plain loads show their
 * result at once.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class SceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterBuildScene(0, "Boot", [](Scene&) { GameObject::Create("Logo"); });
        SceneManager::RegisterBuildScene(1, "Game", [](Scene&) {
            // No scene is named here, yet Level must land in the scene being loaded, even while
            // another one is active.
            GameObject* root = GameObject::Create("Level");
            GameObject::Create("Chunk", &root->transform());
        });
    }
};
} // namespace

TEST_F(SceneTest, AdditiveLoadProgressesOverFramesThenActivates) {
    Scene* boot = SceneManager::LoadScene(0);
    ASSERT_NE(boot, nullptr);
    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    int completed = 0;
    const auto onCompleted = engine::Connect(op->completed, [&](AsyncOperation&) { ++completed; });
    EXPECT_FALSE(op->isDone());
    // The first frame only raises the progress; the second builds the objects and fires completed,
    // once.
    StepFrames(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completed, 1);
    Scene* game = SceneManager::GetSceneByBuildIndex(1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GameObject::Find("Level")->scene(), game);
    EXPECT_EQ(SceneManager::GetActiveScene(), boot); // additive loads do not activate
    EXPECT_TRUE(SceneManager::SetActiveScene(game));
    EXPECT_EQ(GameObject::Create("New")->scene(), game);
}

TEST_F(SceneTest, UnloadDestroysOnlyThatSceneAndKeepsSurvivors) {
    Scene* boot = SceneManager::LoadScene(0);
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    // Boot is still active after the additive load, so Keeper starts in the scene about to be
    // unloaded and survives only through DontDestroyOnLoad.
    GameObject* keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    auto op = SceneManager::UnloadSceneAsync(boot);
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(GameObject::Find("Logo"), nullptr);
    EXPECT_NE(GameObject::Find("Level"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    // The active scene was the one unloaded, so the role passes to Game.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    SceneManager::LoadScene(0, LoadSceneMode::Single);
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
}

TEST_F(SceneTest, UnknownBuildIndexIsReported) {
    // Only 0 and 1 are registered, so 7 yields null instead of an operation.
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 1);
}
