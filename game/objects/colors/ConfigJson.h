#pragma once

#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Mesh;
}

namespace game {

// Reading helpers shared by the colour storages: a colour by its enumerator
// name, and a mesh by resource path, each reporting bad data with the asset
// it came from.

// The colour named by `json[key]`; empty (and logged) when missing or unknown.
template <engine::HasEnumTable E>
std::optional<E> ReadColor(const nlohmann::json& json, std::string_view key, std::string_view source) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) {
        engine::Log::ErrorF("{}: a record has no colour name in \"{}\"", source, key);
        return std::nullopt;
    }
    const std::string name = it->get<std::string>();
    const std::optional<E> color = engine::EnumFromName<E>(name);
    if (!color || engine::EnumNameView(*color).empty()) {
        engine::Log::ErrorF("{}: unknown colour \"{}\"", source, name);
        return std::nullopt;
    }
    return color;
}

// The mesh at the resource path; null (and logged) when it cannot be loaded.
std::shared_ptr<const engine::Mesh> LoadMesh(const std::string& path, std::string_view source);

} // namespace game
