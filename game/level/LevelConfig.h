#pragma once

#include "game/level/Dots.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <utility>
#include <vector>

namespace game {

// A level scheme drawn on a 10 by 10 grid: the path of dots in drawing order,
// each with the kind of chunk at that point. An authoring aid kept beside the
// chunk registry; level building at run time does not read it. Only the dot
// list is content; the cell set, the grid of switched-on cells and the cached
// count are rebuilt as needed.
class LevelConfig {
public:
    static constexpr int GRID = 10;

    // The path, in drawing order.
    std::vector<Dots> SchemeDots;
    // Cells present in SchemeDots (a cache).
    std::set<std::pair<int, int>> SchemeDotsHash;
    // Scratch value of the last lookup.
    Dots buffDots = Dots::Get();
    // Cached number of dots; -1 = not yet counted.
    std::int32_t cashCount = -1;
    // Which cells are switched on, indexed [x][y].
    std::array<std::array<bool, GRID>, GRID> SchemePath{};
    glm::ivec2 Size{GRID, GRID};

    // Switches a cell on or off and adds it to or removes it from the path.
    void SetValueDot(int x, int y, bool on);
    // Appends the cell to the path as a Toothpaste dot unless it is already on it.
    void AddItem(int x, int y);
    // Removes the cell's first dot from the path.
    void RemoveItem(int x, int y);
    // The kind at the cell (Toothpaste when the cell is not on the path).
    ChunkType GetItem(int x, int y);
    // The index of the cell along the path (-1 when absent) and its kind in `type`.
    int FarDot(int x, int y, ChunkType& type);
    // Replaces the kind of dot `index`; an index outside the path is logged and ignored.
    void SetSchemeType(int index, ChunkType type);
    // Number of dots (cached).
    int CountDots();
    // The cell of the last dot, or (0, 0) for an empty path.
    glm::ivec2 GetLastDot() const;
    // Rebuilds the cell set when it no longer matches the path.
    void CheckHashSet();

private:
    static bool InGrid(int x, int y);
    // Index of the first dot at the cell, or -1.
    int FirstIndexOf(int x, int y) const;
};

// {"SchemeDots": [{"Dot": [x, y], "Type": "<kind>"}, ...]}.
void from_json(const nlohmann::json& json, LevelConfig& config);
void to_json(nlohmann::json& json, const LevelConfig& config);

} // namespace game
