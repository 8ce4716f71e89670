#pragma once

#include "game/objects/colors/PasteColors.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Mesh;
}

namespace game {

// The look of a toothpaste tube in one colour.
struct PasteConfig {
    game::PasteColors PasteColors = game::PasteColors::Red;
    // Resource path of the tube's mesh in that colour, and the mesh itself.
    std::string MeshPath;
    std::shared_ptr<const engine::Mesh> Mesh;
};

// The tube looks by colour, a configuration asset at
// "DataSheets/PasteConfigStorage":
//
//   {"_pasteConfigs": [{"PasteColors": "Red", "Mesh": "meshes/objects/PasteRed"}, ...]}
//
// Loaded on first use; a missing or unreadable asset gives an empty instance.
class PasteConfigStorage {
public:
    static constexpr std::string_view RESOURCE_PATH = "DataSheets/PasteConfigStorage";

    std::vector<PasteConfig> _pasteConfigs;

    // The asset, loaded on first use.
    static const PasteConfigStorage& Instance();
};

// A record: the colour by name and the mesh by resource path (a mesh that
// cannot be loaded is logged and left empty).
void from_json(const nlohmann::json& json, PasteConfig& config);
void from_json(const nlohmann::json& json, PasteConfigStorage& storage);

} // namespace game
