#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/common/ChunkType.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
template <typename T> class TypeBuilder;
} // namespace engine

namespace game {

// Makes a model take the look of the reward unlocked last: whenever a reward
// is unlocked, its mesh and the materials of all its slots replace the model's.
class RewardChangerMesh : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RewardChangerMesh>& type);

    // Takes the look of the reward of this kind; a kind without a reward, or a
    // reward whose mesh or a material is missing (logged), changes nothing.
    void OnRewardUnlocked(ChunkType key);

protected:
    void Awake() override;
    // Takes the look of the newest kind unlocked so far, so the display shows
    // the newest reward from the first frame, not its template's model.
    void Start() override;
    void OnDestroy() override;

private:
    engine::MeshFilter* _meshFilter = nullptr;
    engine::MeshRenderer* _meshRenderer = nullptr;
    // The look being put on, refilled at each unlock.
    std::vector<std::shared_ptr<engine::Material>> _materials;
    engine::ScopedConnection _rewardUnlocked;
};

} // namespace game
