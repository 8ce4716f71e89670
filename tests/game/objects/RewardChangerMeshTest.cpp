#include "game/objects/pickups/RewardChangerMesh.h"

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/progress/RewardManager.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace game;

namespace {
class RewardChangerMeshTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RewardManager::Init();
        engine::GameObject* o = engine::GameObject::Create("NewestReward");
        filter = o->AddComponent<engine::MeshFilter>();
        renderer = o->AddComponent<engine::MeshRenderer>();
        listenersBefore = RewardManager::RewardUnlocked.Count();
        o->AddComponent<RewardChangerMesh>(); // finds the filter and renderer on its own object
    }
    engine::MeshFilter* filter = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    std::size_t listenersBefore = 0;
};
} // namespace

TEST_F(RewardChangerMeshTest, TakesTheLookOfTheRewardUnlocked) {
    const Reward* reward = RewardManager::GetReward(ChunkType::Cup);
    ASSERT_NE(reward, nullptr);
    RewardManager::RewardUnlocked.Raise(ChunkType::Cup);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh(), engine::Resources::Load<engine::Mesh>(reward->Mesh()));
    EXPECT_EQ(renderer->sharedMaterial(), engine::Material::Load(reward->Material()));
}

TEST_F(RewardChangerMeshTest, AKindWithoutARewardChangesNothing) {
    RewardManager::RewardUnlocked.Raise(ChunkType::TrafficLights);
    EXPECT_EQ(filter->sharedMesh(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
}

TEST_F(RewardChangerMeshTest, StopsListeningWhenDestroyed) {
    engine::GameObject::Destroy(&filter->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(RewardManager::RewardUnlocked.Count(), listenersBefore);
    RewardManager::RewardUnlocked.Raise(ChunkType::Cup); // no handler left to touch the freed object
}
