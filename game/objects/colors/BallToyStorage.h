#pragma once

#include "game/objects/colors/BallToyColor.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Mesh;
}

namespace game {

// The look of a toy ball in one colour: the whole ball and its broken pieces.
struct BallToyConfig {
    game::BallToyColor BallToyColor = game::BallToyColor::Red;
    std::shared_ptr<const engine::Mesh> SoloMesh;
    std::vector<std::shared_ptr<const engine::Mesh>> _closedMesh;

    // Piece i's mesh; null when there is no such piece.
    std::shared_ptr<const engine::Mesh> GetClosedMesh(std::size_t i) const {
        return i < _closedMesh.size() ? _closedMesh[i] : nullptr;
    }
};

// The ball looks by colour, a configuration asset at "DataSheets/BallToyStorage":
//
//   {"_ballToyConfigs": [{"BallToyColor": "Red", "SoloMesh": "meshes/objects/BallRed",
//                         "_closedMesh": ["meshes/objects/BallRedPiece0", ...]}, ...]}
//
// Loaded on first use; a missing or unreadable asset gives an empty instance.
class BallToyStorage {
public:
    static constexpr std::string_view RESOURCE_PATH = "DataSheets/BallToyStorage";

    std::vector<BallToyConfig> _ballToyConfigs;

    // The asset, loaded on first use.
    static const BallToyStorage& Instance();
};

// Meshes are read by resource path (one that cannot be loaded is logged and
// left empty); a record without a known colour is logged and dropped.
void from_json(const nlohmann::json& json, BallToyConfig& config);
void from_json(const nlohmann::json& json, BallToyStorage& storage);

} // namespace game
