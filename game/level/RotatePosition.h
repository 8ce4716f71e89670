#pragma once

#include "engine/core/EnumTable.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace game {

// A quarter-turn direction of a chunk's exit marker.
enum class Rotate : std::int32_t {
    forward = 0,
    rigth = 1,
    back = 2,
    left = 3,
};

// Authoring data of an exit marker: the directions a chunk can be entered
// from or left towards.
class RotatePosition {
public:
    std::vector<Rotate> list{Rotate::left, Rotate::rigth, Rotate::forward, Rotate::back};
};

// {"list": ["left", "forward", ...]}.
void from_json(const nlohmann::json& json, RotatePosition& position);

} // namespace game

template <> struct engine::EnumTable<game::Rotate> {
    static constexpr engine::EnumEntry<game::Rotate> entries[] = {
        {game::Rotate::forward, "forward"},
        {game::Rotate::rigth, "rigth"},
        {game::Rotate::back, "back"},
        {game::Rotate::left, "left"},
    };
};
