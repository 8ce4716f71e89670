#pragma once

#include "game/common/ChunkType.h"
#include "game/level/LevelConfig.h"

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One chunk template known to the registry: its resource path and the kind
// and template id that the template's chunk component declares.
struct ChunkTemplateInfo {
    std::string Template;
    game::ChunkType ChunkType = game::ChunkType::Toothpaste;
    std::int32_t Id = -1;
};

// The registry of every chunk template of the game, and the answer to the one
// question the level builder asks: which template id to use for a kind,
// drawn at random when the kind has several templates. It also keeps the
// drawn scheme layouts (an authoring aid). A configuration asset loaded once
// on first use; a missing asset gives an empty registry, so every lookup
// fails with an error.
class LevelConfigManager {
public:
    static constexpr std::string_view Root = "DataSheets/Configs";
    static constexpr std::string_view ResourcePath = "DataSheets/Configs/LevelConfigManager";

    // Every chunk template of the game, in authoring order.
    std::vector<ChunkTemplateInfo> ChunkConfigs;
    // Scheme layouts.
    std::vector<LevelConfig> LevelsConfigs;

    // The registry, loaded on first use (an empty one when the asset is missing).
    static LevelConfigManager& Instance();
    // Replaces the registry (tests and tools that author their own).
    static void SetInstance(LevelConfigManager manager);

    // A template id of the kind, or nothing (logged) when it has no template.
    static std::optional<std::int32_t> GetChunk(ChunkType type);
    std::optional<std::int32_t> GetChunkInstance(ChunkType type);
    // Kind (as integer) to template ids, built on first use and then cached:
    // per kind, the ids of its templates in reverse order of ChunkConfigs.
    const std::map<std::int32_t, std::vector<std::int32_t>>& TypeValue();

    // The scheme at `currentLevel`, clamped to the last one; null (logged)
    // for a negative level or when there are no schemes.
    static LevelConfig* GetLevel(int currentLevel);

    // Reads each entry's kind and id from its template's chunk component.
    // Entries whose template is missing or has no chunk component are logged
    // and dropped. Run by Instance after loading; tools run it to check data.
    void ResolveTemplates();

private:
    std::map<std::int32_t, std::vector<std::int32_t>> _typeValue;
};

// {"ChunkConfigs": ["templates/chunks/...", ...], "LevelsConfigs": [scheme, ...]}.
void from_json(const nlohmann::json& json, LevelConfigManager& manager);

} // namespace game
