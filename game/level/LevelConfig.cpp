/*
 * Edits and queries a path of dots drawn on a square grid. The dot list holds the order and the
 * kinds, while the cell set answers whether a cell is on the path without a scan. Adding and
 * removing first bring the set in line with the list, then change both and refresh the cached
 * count. Lookups use the set as it stands, so code that edits the list directly must call
 * CheckHashSet before them.
 */
#include "game/level/LevelConfig.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game {

bool LevelConfig::InGrid(int x, int y) {
    return x >= 0 && x < GRID && y >= 0 && y < GRID;
}

int LevelConfig::FirstIndexOf(int x, int y) const {
    for (std::size_t i = 0; i < SchemeDots.size(); ++i)
        if (SchemeDots[i].Dot == glm::ivec2(x, y))
            return static_cast<int>(i);
    return -1;
}

void LevelConfig::SetValueDot(int x, int y, bool on) {
    // The grid array has no bounds check of its own, so an outside cell must be turned away before
    // it is indexed.
    if (!InGrid(x, y)) {
        engine::Log::ErrorF("Scheme cell ({}, {}) is outside the {}x{} grid", x, y, GRID, GRID);
        return;
    }
    SchemePath[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = on;
    if (on)
        AddItem(x, y);
    else
        RemoveItem(x, y);
}

void LevelConfig::CheckHashSet() {
    // Matching sizes count as being in step. After loading, five dots against an empty set trigger
    // a rebuild.
    if (SchemeDotsHash.size() == SchemeDots.size())
        return;
    SchemeDotsHash.clear();
    for (const Dots& d : SchemeDots)
        SchemeDotsHash.insert({d.Dot.x, d.Dot.y});
}

void LevelConfig::AddItem(int x, int y) {
    CheckHashSet();
    // The insert doubles as the duplicate test: a cell already in the set leaves the path, its
    // order and its kinds untouched.
    if (!SchemeDotsHash.insert({x, y}).second)
        return;
    SchemeDots.push_back(Dots::Get({x, y}, ChunkType::Toothpaste));
    // The dot that was last until now stops being the end of the path, so it
    // loses whatever end-of-path kind the author gave it.
    if (SchemeDots.size() > 2)
        SetSchemeType(static_cast<int>(SchemeDots.size()) - 2, ChunkType::Toothpaste);
    cashCount = static_cast<std::int32_t>(SchemeDots.size());
}

void LevelConfig::RemoveItem(int x, int y) {
    CheckHashSet();
    if (SchemeDotsHash.erase({x, y}) == 0)
        return;
    if (const int index = FirstIndexOf(x, y); index >= 0)
        SchemeDots.erase(SchemeDots.begin() + index);
    cashCount = static_cast<std::int32_t>(SchemeDots.size());
}

ChunkType LevelConfig::GetItem(int x, int y) {
    if (!SchemeDotsHash.contains({x, y}))
        return ChunkType::Toothpaste;
    const int index = FirstIndexOf(x, y);
    if (index < 0)
        return ChunkType::Toothpaste;
    buffDots = SchemeDots[static_cast<std::size_t>(index)];
    return buffDots.Type;
}

// The kind is written before any early return, so the caller gets Toothpaste together with -1
// rather than a stale value.
int LevelConfig::FarDot(int x, int y, ChunkType& type) {
    type = ChunkType::Toothpaste;
    if (!SchemeDotsHash.contains({x, y}) || SchemeDots.empty())
        return -1;
    const int index = FirstIndexOf(x, y);
    if (index < 0)
        return -1;
    buffDots = SchemeDots[static_cast<std::size_t>(index)];
    type = buffDots.Type;
    return index;
}

void LevelConfig::SetSchemeType(int index, ChunkType type) {
    if (index < 0 || index >= static_cast<int>(SchemeDots.size())) {
        engine::Log::ErrorF("Scheme dot index {} is out of range (the path has {} dots)", index,
                            SchemeDots.size());
        return;
    }
    SchemeDots[static_cast<std::size_t>(index)] =
        Dots::Get(SchemeDots[static_cast<std::size_t>(index)].Dot, type);
}

int LevelConfig::CountDots() {
    // A freshly loaded scheme still has -1 here, so its dots are counted on the first request.
    if (cashCount < 0)
        cashCount = static_cast<std::int32_t>(SchemeDots.size());
    return cashCount;
}

glm::ivec2 LevelConfig::GetLastDot() const {
    return SchemeDots.empty() ? glm::ivec2(0, 0) : SchemeDots.back().Dot;
}

void from_json(const nlohmann::json& json, LevelConfig& config) {
    config = LevelConfig{};
    if (auto it = json.find("SchemeDots"); it != json.end())
        config.SchemeDots = it->get<std::vector<Dots>>();
    // The cell set mirrors the stored path so that lookups work straight after loading.
    config.CheckHashSet();
}

void to_json(nlohmann::json& json, const LevelConfig& config) {
    json = nlohmann::json{{"SchemeDots", config.SchemeDots}};
}

} // namespace game
