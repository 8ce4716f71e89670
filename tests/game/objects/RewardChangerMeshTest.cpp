/*
 * Checks that RewardChangerMesh dresses its model in the mesh and materials of the reward named by
 * RewardManager::RewardUnlocked. One test runs the real templates and compares the preview with
 * each reward's model in the level; the others use a bare model and raise the event by hand.
 * RewardManager::Init comes before the model is created in each test, after any replacement
 * config. A look is taken whole or not at all: if one material or the mesh is not found, the old
 * look stays and an error is logged.
 */
#include "game/objects/pickups/RewardChangerMesh.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "game/boot/GameBoot.h"
#include "game/progress/RewardManager.h"
#include "game/progress/RewardsConfig.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace game;

namespace {

class RewardChangerMeshTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before any test body runs, so the rewards unlocked there are stored in the temporary
        // folder.
        engine::DataFolder::SetPath(_data.String());
        GameBoot::RegisterComponents();
    }
    void TearDown() override {
        // The base tears down first, while the path still points at the test's folder, and the
        // path is cleared after that.
        EngineTest::TearDown();
        engine::DataFolder::SetPath("");
    }

    // Unlocks are stored: the player's data goes to a folder of the test's own.
    testing_support::TempFolder _data{"data"};
};

// A bare model that takes the looks: a mesh holder and a renderer on its own object.
struct BareModel {
    engine::MeshFilter* filter = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    BareModel() {
        engine::GameObject* o = engine::GameObject::Create("NewestReward");
        filter = o->AddComponent<engine::MeshFilter>();
        renderer = o->AddComponent<engine::MeshRenderer>();
        // Added last, so that the filter and the renderer already exist when it looks for them.
        o->AddComponent<RewardChangerMesh>(); // finds the filter and renderer on its own object
    }
};

// The renderer of a kind's model in the level that draws `mesh`, and that mesh, or nulls.
std::pair<const engine::RendererComponent*, const engine::Mesh*> LevelModel(engine::GameObject& object,
                                                                            const std::string& mesh) {
    // Meshes are matched by pointer, which works because loading the same path gives the same
    // shared mesh.
    const auto wanted = engine::Resources::Load<engine::Mesh>(mesh);
    // Passing true takes in inactive children, so parts of the template that start hidden are
    // searched too. Plain filters are tried before skinned renderers.
    for (auto* filter : object.GetComponentsInChildren<engine::MeshFilter>(true))
        if (filter->sharedMesh() == wanted)
            return {filter->GetComponent<engine::MeshRenderer>(), filter->sharedMesh().get()};
    for (auto* skinned : object.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
        if (skinned->sharedMesh() == wanted)
            return {skinned, skinned->sharedMesh().get()};
    return {nullptr, nullptr};
}

} // namespace

// The newest-reward model of the real preview template, the box rewards
// unlocked one after another: each time it takes the mesh of the kind's model
// in the level and the material of every one of that mesh's slots.
TEST_F(RewardChangerMeshTest, ThePreviewModelTakesEverySlotOfEachBoxRewardAsItLooksInTheLevel) {
    RewardManager::Init();
    engine::GameObject* previews = engine::Templates::Instantiate("templates/ui/Previews");
    ASSERT_NE(previews, nullptr);
    engine::Transform* model = previews->transform().Find("Rewards/Reward/Model");
    ASSERT_NE(model, nullptr);
    auto* filter = model->GetGameObject().GetComponent<engine::MeshFilter>();
    auto* renderer = model->GetGameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);

    // Pins the number of rewards, since an empty list would let the loop below pass without
    // checking anything.
    ASSERT_EQ(RewardsConfig::GetBoxRewards().size(), 8u);
    for (const auto& box : RewardsConfig::GetBoxRewards()) {
        const std::string kind = ChunkTypeName(box.Key);
        // No frame is stepped between this and the checks, so the preview must change within the
        // unlock call itself.
        RewardManager::UnlockReward(box.Key);
        engine::GameObject* inLevel = engine::Templates::Instantiate("templates/objects/" + kind);
        ASSERT_NE(inLevel, nullptr) << kind;
        // The renderer belongs to inLevel, so these plain pointers are used up before that object
        // is destroyed at the end of the round.
        const auto [levelRenderer, levelMesh] =
            LevelModel(*inLevel, RewardManager::GetReward(box.Key)->Mesh());
        ASSERT_NE(levelRenderer, nullptr) << kind << ": no model in the level draws the reward's mesh";

        EXPECT_EQ(filter->sharedMesh().get(), levelMesh) << kind;
        // With a single slot, a look that filled slot 0 and forgot the rest would pass unnoticed.
        ASSERT_GT(levelMesh->subMeshCount(), 1) << kind;
        for (int slot = 0; slot < levelMesh->subMeshCount(); ++slot) {
            ASSERT_NE(levelRenderer->MaterialForSlot(slot), nullptr) << kind << " slot " << slot;
            // Compares the material objects themselves and not their names; the names serve the
            // failure message.
            EXPECT_EQ(renderer->MaterialForSlot(slot), levelRenderer->MaterialForSlot(slot))
                << kind << " slot " << slot << ": " << renderer->MaterialForSlot(slot)->name()
                << " instead of " << levelRenderer->MaterialForSlot(slot)->name();
        }
        // Destroyed at once, because the loop steps no frames and a delayed destroy would let the
        // level objects pile up.
        engine::GameObject::DestroyImmediate(inLevel);
    }
    // A material or mesh that could not be found would have been logged as an error along the way.
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(RewardChangerMeshTest, AMissingMaterialOrMeshLeavesTheWholeLookAsItWas) {
    RewardConfig lost;
    lost.Key = ChunkType::Cup;
    lost.Mesh = "meshes/objects/Cup";
    // The missing material is the second of two. Code that applied each part as it found it would
    // already have set the mesh or the first material, and the null checks below would fail.
    lost.Materials = {"materials/level/CupWhite", "materials/level/NoSuchMaterial"};
    // Starts as a copy; the key, the mesh and the materials are then replaced, so here the mesh is
    // the part that cannot be found.
    RewardConfig meshless = lost;
    meshless.Key = ChunkType::Soap;
    meshless.Mesh = "meshes/objects/NoSuchMesh";
    meshless.Materials = {"materials/level/SoapPink"};
    RewardsConfig config;
    config._allRewards = {lost, meshless};
    // The config has to be in place before Init, so that the manager knows these two rewards and
    // not the usual ones.
    RewardsConfig::SetInstance(std::move(config));
    RewardManager::Init();
    BareModel model;

    for (ChunkType key : {ChunkType::Cup, ChunkType::Soap}) {
        // Raising the event directly reaches the model without unlocking or storing a reward.
        RewardManager::RewardUnlocked.Raise(key);
        // The bare model starts with no mesh and no material, so null means that the look was left
        // untouched.
        EXPECT_EQ(model.filter->sharedMesh(), nullptr) << ChunkTypeName(key);
        EXPECT_EQ(model.renderer->sharedMaterial(), nullptr) << ChunkTypeName(key);
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "NewestReward: reward material \"materials/level/NoSuchMaterial\" not "
                                      "found; the look stays"));
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error,
        "NewestReward: reward mesh \"meshes/objects/NoSuchMesh\" not found; the look stays"));
}

TEST_F(RewardChangerMeshTest, AKindWithoutARewardChangesNothing) {
    RewardManager::Init();
    BareModel model;
    RewardManager::RewardUnlocked.Raise(ChunkType::TrafficLights);
    EXPECT_EQ(model.filter->sharedMesh(), nullptr);
    EXPECT_EQ(model.renderer->sharedMaterial(), nullptr);
}

TEST_F(RewardChangerMeshTest, StopsListeningWhenDestroyed) {
    RewardManager::Init();
    // Counted after Init and before the model exists, so any difference at the end is down to the
    // model's own handler.
    const std::size_t listenersBefore = RewardManager::RewardUnlocked.Count();
    BareModel model;
    engine::GameObject::Destroy(&model.filter->GetGameObject());
    // The destroy is carried out during this frame, and the handler has to be gone once it is
    // over.
    StepFrames(1);
    EXPECT_EQ(RewardManager::RewardUnlocked.Count(), listenersBefore);
    RewardManager::RewardUnlocked.Raise(ChunkType::Cup); // no handler left to touch the freed object
}
