/*
 * Reads the toothpaste looks from their JSON asset into a list of records. The storage conversion
 * filters the array and hands each accepted record to the record conversion, which resolves the
 * colour and the mesh. The list keeps the order of the file and may hold a colour twice.
 */
#include "game/objects/colors/PasteConfigStorage.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "game/objects/colors/ConfigJson.h"

#include <nlohmann/json.hpp>

namespace game {

const PasteConfigStorage& PasteConfigStorage::Instance() {
    static const PasteConfigStorage empty;
    const auto loaded = engine::Resources::Load<PasteConfigStorage>(RESOURCE_PATH);
    return loaded ? *loaded : empty;
}

void from_json(const nlohmann::json& json, PasteConfig& config) {
    config.PasteColors = ReadColor<PasteColors>(json, "PasteColors", PasteConfigStorage::RESOURCE_PATH)
                             .value_or(PasteColors::Red);
    // The path is kept even when the mesh fails to load, so a record can have a MeshPath and a
    // null Mesh.
    config.MeshPath = json.value("Mesh", std::string());
    config.Mesh = LoadMesh(config.MeshPath, PasteConfigStorage::RESOURCE_PATH);
}

void from_json(const nlohmann::json& json, PasteConfigStorage& storage) {
    storage._pasteConfigs.clear();
    const auto it = json.find("_pasteConfigs");
    if (it == json.end() || !it->is_array())
        return;
    // A record without a known colour is dropped (and logged); the rest stay usable.
    for (const nlohmann::json& record : *it) {
        if (!record.is_object()) {
            engine::Log::ErrorF("{}: a paste record is not an object", PasteConfigStorage::RESOURCE_PATH);
            continue;
        }
        // The record conversion would turn an unknown colour into Red, so such a record has to be
        // dropped before it.
        if (!ReadColor<PasteColors>(record, "PasteColors", PasteConfigStorage::RESOURCE_PATH))
            continue;
        storage._pasteConfigs.push_back(record.get<PasteConfig>());
    }
}

} // namespace game
