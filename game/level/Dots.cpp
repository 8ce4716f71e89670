/*
 * Converts a path point to and from JSON, with absent fields falling back to cell (0, 0) and the
 * Toothpaste kind.
 */
#include "game/level/Dots.h"

#include "engine/assets/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, Dots& dots) {
    dots = Dots::Get();
    if (auto it = json.find("Dot"); it != json.end()) {
        // The size is checked before indexing because reading past a const JSON array is
        // undefined.
        if (!it->is_array() || it->size() != 2)
            engine::JsonRecord::Fail(*it, "a cell must be two whole numbers [x, y]");
        dots.Set(engine::JsonRecord::Whole<int>((*it)[0]), engine::JsonRecord::Whole<int>((*it)[1]));
    }
    if (auto it = json.find("Type"); it != json.end())
        dots.Type = it->get<ChunkType>();
}

void to_json(nlohmann::json& json, const Dots& dots) {
    json = nlohmann::json{{"Dot", {dots.Dot.x, dots.Dot.y}}, {"Type", dots.Type}};
}

} // namespace game
