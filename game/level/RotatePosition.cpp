/*
 * Reads a marker's directions from JSON, each given by number or by name, keeping their order and
 * duplicates.
 */
#include "game/level/RotatePosition.h"

#include "engine/assets/JsonRecord.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

void from_json(const nlohmann::json& json, RotatePosition& position) {
    // Without a "list" key all four default directions stand; an empty list leaves none.
    position = RotatePosition{};
    if (auto it = json.find("list"); it != json.end()) {
        position.list.clear();
        for (const nlohmann::json& entry : *it) {
            auto value = entry.is_number_integer()
                             ? std::optional(static_cast<Rotate>(engine::JsonRecord::Whole<int>(entry)))
                             : engine::EnumFromName<Rotate>(entry.get<std::string>());
            // The cast accepts any integer, so 4 is caught here by having no name.
            if (!value || engine::EnumNameView(*value).empty())
                throw nlohmann::json::type_error::create(302, "unknown direction " + entry.dump(), &entry);
            position.list.push_back(*value);
        }
    }
}

} // namespace game
