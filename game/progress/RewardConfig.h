#pragma once

#include "game/common/ChunkType.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

// One configured reward of the catalogue: the object kind it unlocks (also
// its identity), the look that the newest-reward display takes over, its
// picture for the shop and the chest room, and whether it is unlocked from
// the first launch. Plain configuration data owned by the rewards asset.
struct RewardConfig {
    ChunkType Key = ChunkType::Toothpaste;
    // Resource paths of the model that the newest-reward display takes over,
    // of the texture (the game does not read it) and of the picture in the
    // shop and the chest room. Users load them from the resource store when
    // they need them.
    std::string Mesh;
    std::string Texture;
    // The material of the model's first slot.
    std::string Material;
    std::string Visualize;
    bool IsUnlock = false;
    // The materials of every slot of the model, in slot order, as the kind
    // looks in the level (the first is Material).
    std::vector<std::string> Materials;
    // What the player calls it ("Puzzle cube"): the reward page names the new item.
    std::string Name;
};

// {"Key": "<kind>", "Name": text, "Mesh": path, "Texture": path, "Materials": [path, ...],
//  "Visualize": path, "IsUnlock": bool}; every field but Key is optional. An
// older record names only its first slot's "Material"; either one fills the
// other (Materials then holds that one material, which covers every slot).
void from_json(const nlohmann::json& json, RewardConfig& config);

} // namespace game
