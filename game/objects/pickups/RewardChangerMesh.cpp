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
    _rewardUnlocked =
        engine::Connect(RewardManager::RewardUnlocked, [this](ChunkType key) { OnRewardUnlocked(key); });
}

void RewardChangerMesh::OnDestroy() {
    _rewardUnlocked.Disconnect();
}

void RewardChangerMesh::OnRewardUnlocked(ChunkType key) {
    const Reward* reward = RewardManager::GetReward(key);
    if (!reward)
        return;
    const RewardConfig& config = reward->Config();
    if (_meshFilter && !config.Mesh.empty()) {
        if (auto mesh = engine::Resources::Load<engine::Mesh>(config.Mesh))
            _meshFilter->SetSharedMesh(std::move(mesh));
        else
            engine::Log::ErrorF("{}: reward mesh \"{}\" not found", GetGameObject().name(), config.Mesh);
    }
    if (_meshRenderer && !config.Material.empty()) {
        if (auto material = engine::Material::Load(config.Material))
            _meshRenderer->SetSharedMaterial(std::move(material));
        else
            engine::Log::ErrorF("{}: reward material \"{}\" not found", GetGameObject().name(),
                                config.Material);
    }
}

} // namespace game
