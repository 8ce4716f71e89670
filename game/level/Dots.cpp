/*
 * Converts a dot to and from JSON; reading starts from the default dot, so an absent field keeps
 * cell (0, 0) or Toothpaste, while a one-number cell throws.
 */
#include "game/level/Dots.h"

#include <array>
#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, Dots& dots) {
    dots = Dots::Get();
    if (auto it = json.find("Dot"); it != json.end()) {
        const auto cell = it->get<std::array<int, 2>>();
        dots.Set(cell[0], cell[1]);
    }
    if (auto it = json.find("Type"); it != json.end())
        dots.Type = it->get<ChunkType>();
}

void to_json(nlohmann::json& json, const Dots& dots) {
    json = nlohmann::json{{"Dot", {dots.Dot.x, dots.Dot.y}}, {"Type", dots.Type}};
}

} // namespace game
