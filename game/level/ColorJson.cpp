#include "game/level/ColorJson.h"

#include "engine/render/Material.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace game {

engine::Color ColorFromJson(const nlohmann::json& json) {
    try {
        return engine::ColorFromJson(json);
    } catch (const std::runtime_error& e) {
        // As a JSON type error it reaches the asset loader, which names the file.
        throw nlohmann::json::type_error::create(302, e.what(), &json);
    }
}

} // namespace game
