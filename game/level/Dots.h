#pragma once

#include "game/common/ChunkType.h"

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace game {

// One point of a level description or of a drawn scheme: a grid cell and the
// kind of chunk at that point. Generated levels leave the cell at (0, 0).
struct Dots {
    glm::ivec2 Dot{0, 0};
    ChunkType Type = ChunkType::Toothpaste;

    // ((0, 0), Toothpaste).
    static Dots Get() { return {}; }
    static Dots Get(glm::ivec2 dot, ChunkType type) { return {dot, type}; }
    // Overwrites the cell.
    void Set(int x, int y) { Dot = {x, y}; }

    bool operator==(const Dots&) const = default;
};

// {"Dot": [x, y], "Type": "<kind>"}; both fields are optional.
void from_json(const nlohmann::json& json, Dots& dots);
void to_json(nlohmann::json& json, const Dots& dots);

} // namespace game
