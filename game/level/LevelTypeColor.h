#pragma once

#include "engine/core/Math.h"
#include "game/common/ChunkType.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace game {

// One colour of the per-kind colour list.
class PairTypeColor {
public:
    ChunkType Type = ChunkType::Toothpaste;
    engine::Color Color{1, 1, 1, 1};
};

// One colour per chunk kind, for a colour scheme to apply. A configuration
// asset loaded once on first use; a missing asset gives an empty list, which
// the first lookup completes with white for every kind.
class LevelTypeColor {
public:
    static constexpr std::string_view Root = "DataSheets/Configs";
    static constexpr std::string_view ResourcePath = "DataSheets/Configs/LevelTypeColor";

    std::vector<PairTypeColor> Colors;

    // The asset, loaded on first use (an empty one when it is missing).
    static LevelTypeColor& Instance();
    // Replaces the asset (tests and tools).
    static void SetInstance(LevelTypeColor colors);

    // The colour of a kind: Instance().GetColorInstance(type).
    static engine::Color GetColor(ChunkType type);
    // The first listed colour of the kind; opaque red (logged) when none is
    // listed. An empty list is completed first.
    engine::Color GetColorInstance(ChunkType type);
    // Appends a white pair for every kind that has none, in ascending kind
    // order; existing pairs stay as they are.
    void OnValidate();
};

// {"Colors": [{"Type": "<kind>", "Color": [r, g, b, a]}, ...]}.
void from_json(const nlohmann::json& json, LevelTypeColor& colors);
void from_json(const nlohmann::json& json, PairTypeColor& pair);

} // namespace game
