#pragma once

#include "game/common/ChunkType.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

// One configured reward of the catalogue: the object kind it unlocks (also
// its identity), the look that the newest-reward display takes over, its
// picture for the shop and the chest room, and whether it is unlocked from
// the first launch. Plain configuration data owned by the rewards asset.
struct RewardConfig {
    ChunkType Key = ChunkType::Toothpaste;
    // Resource paths of the model and material that the newest-reward display
    // takes over, of the texture (the game does not read it) and of the
    // picture in the shop and the chest room. Users load them from the
    // resource store when they need them.
    std::string Mesh;
    std::string Texture;
    std::string Material;
    std::string Visualize;
    bool IsUnlock = false;
};

// {"Key": "<kind>", "Mesh": path, "Texture": path, "Material": path,
//  "Visualize": path, "IsUnlock": bool}; every field but Key is optional.
void from_json(const nlohmann::json& json, RewardConfig& config);

} // namespace game
