#include "game/objects/pickups/RewardChangerMesh.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/progress/Reward.h"
#include "game/progress/RewardManager.h"
#include "game/progress/UnlockChunkTypeController.h"

namespace game {

void RewardChangerMesh::Describe(engine::TypeBuilder<RewardChangerMesh>& type) {
    type.Field("_meshFilter", &RewardChangerMesh::_meshFilter);
    type.Field("_meshRenderer", &RewardChangerMesh::_meshRenderer);
}

void RewardChangerMesh::Awake() {
    if (!_meshFilter)
        _meshFilter = GetComponent<engine::MeshFilter>();
    if (!_meshRenderer)
        _meshRenderer = GetComponent<engine::MeshRenderer>();
    // Room for a model's slots, taken as the object is made rather than at an unlock in play.
    constexpr std::size_t SLOTS_ROOM = 8;
    _materials.reserve(SLOTS_ROOM);
    if (_meshRenderer)
        _meshRenderer->ReserveMaterialSlots(SLOTS_ROOM);
    _rewardUnlocked =
        engine::Connect(RewardManager::RewardUnlocked, [this](ChunkType key) { OnRewardUnlocked(key); });
}

void RewardChangerMesh::Start() {
    if (const auto& unlocked = UnlockChunkTypeController::UnlockedTypes(); !unlocked.empty())
        OnRewardUnlocked(unlocked.back());
}

void RewardChangerMesh::OnDestroy() {
    _rewardUnlocked.Disconnect();
}

void RewardChangerMesh::OnRewardUnlocked(ChunkType key) {
    const Reward* reward = RewardManager::GetReward(key);
    if (!reward)
        return;
    const RewardConfig& config = reward->Config();
    // The whole look is resolved first, so that a missing file leaves the
    // previous look whole instead of a model in another kind's colours.
    std::shared_ptr<const engine::Mesh> mesh;
    if (_meshFilter && !config.Mesh.empty()) {
        mesh = engine::Resources::Load<engine::Mesh>(config.Mesh);
        if (!mesh) {
            engine::Log::ErrorF("{}: reward mesh \"{}\" not found; the look stays", GetGameObject().name(),
                                config.Mesh);
            return;
        }
    }
    // Refilled in place: an unlock in play takes no memory for the look's list.
    std::vector<std::shared_ptr<engine::Material>>& materials = _materials;
    materials.clear();
    if (_meshRenderer) {
        // A record built without the slot list names its first slot only.
        const bool single = config.Materials.empty() && !config.Material.empty();
        const std::size_t count = single ? 1 : config.Materials.size();
        materials.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& path = single ? config.Material : config.Materials[i];
            materials.push_back(engine::Material::Load(path));
            if (!materials.back()) {
                engine::Log::ErrorF("{}: reward material \"{}\" not found; the look stays",
                                    GetGameObject().name(), path);
                return;
            }
        }
    }
    if (mesh)
        _meshFilter->SetSharedMesh(std::move(mesh));
    // Every slot at once: none keeps a material of the model shown before.
    if (!materials.empty())
        _meshRenderer->SetSharedMaterials(materials);
}

} // namespace game
