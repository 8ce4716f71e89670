/*
 * Turns the ball-look asset into a list of records, one per colour entry that can be read. Loading
 * the storage converts its JSON object, which in turn converts the accepted records and loads
 * their meshes. Bad entries are skipped, so the remaining colours stay usable.
 */
#include "game/objects/colors/BallToyStorage.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "game/objects/colors/ConfigJson.h"

#include <nlohmann/json.hpp>

namespace game {

const BallToyStorage& BallToyStorage::Instance() {
    static const BallToyStorage empty;
    const auto loaded = engine::Resources::Load<BallToyStorage>(RESOURCE_PATH);
    return loaded ? *loaded : empty;
}

void from_json(const nlohmann::json& json, BallToyConfig& config) {
    const std::string_view source = BallToyStorage::RESOURCE_PATH;
    config.BallToyColor = ReadColor<BallToyColor>(json, "BallToyColor", source).value_or(BallToyColor::Red);
    config.SoloMesh = LoadMesh(json.value("SoloMesh", std::string()), source);
    config._closedMesh.clear();
    // A piece that is not a string still takes a slot, as null: in ["a", 5, "b"] the mesh of "b"
    // stays at index 2, matching its piece.
    if (const auto pieces = json.find("_closedMesh"); pieces != json.end() && pieces->is_array())
        for (const nlohmann::json& piece : *pieces)
            config._closedMesh.push_back(piece.is_string() ? LoadMesh(piece.get<std::string>(), source)
                                                           : nullptr);
}

void from_json(const nlohmann::json& json, BallToyStorage& storage) {
    storage._ballToyConfigs.clear();
    const auto it = json.find("_ballToyConfigs");
    if (it == json.end() || !it->is_array())
        return;
    for (const nlohmann::json& record : *it) {
        if (!record.is_object()) {
            engine::Log::ErrorF("{}: a ball record is not an object", BallToyStorage::RESOURCE_PATH);
            continue;
        }
        // Checked before converting, because the conversion falls back to Red: without this test
        // an unknown colour would pass as another Red record.
        if (!ReadColor<BallToyColor>(record, "BallToyColor", BallToyStorage::RESOURCE_PATH))
            continue;
        storage._ballToyConfigs.push_back(record.get<BallToyConfig>());
    }
}

} // namespace game
