#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

// Reads a colour of the level's configuration assets: [r, g, b] or
// [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA". Anything else is a JSON
// type error, which the asset loader reports with the file.
engine::Color ColorFromJson(const nlohmann::json& json);

} // namespace game
