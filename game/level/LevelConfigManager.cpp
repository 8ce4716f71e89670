/*
 * Keeps the registry of chunk templates and picks a template id for a requested kind. Loading
 * first yields bare template paths; ResolveTemplates then opens each template and fills in its
 * kind and id. The first lookup groups those ids by kind in TypeValue, and later lookups draw from
 * that cached map. Scheme layouts are stored alongside and fetched by level number.
 */
#include "game/level/LevelConfigManager.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {
namespace {

std::unique_ptr<LevelConfigManager>& InstanceSlot() {
    static std::unique_ptr<LevelConfigManager> instance;
    return instance;
}

const engine::ResetHook RESET{[] { InstanceSlot().reset(); }};

// The chunk component of a template: the root component that declares a kind.
const nlohmann::json* FindChunkComponent(const nlohmann::json& root) {
    auto components = root.find("components");
    if (components == root.end() || !components->is_array())
        return nullptr;
    for (const nlohmann::json& c : *components)
        if (c.is_object() && c.contains("ChunkType"))
            return &c;
    return nullptr;
}

} // namespace

LevelConfigManager& LevelConfigManager::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) {
        auto loaded = engine::Resources::Load<LevelConfigManager>(std::string(ResourcePath));
        slot =
            loaded ? std::make_unique<LevelConfigManager>(*loaded) : std::make_unique<LevelConfigManager>();
        // Right after parsing, each entry holds only placeholder values, Toothpaste and -1, so the
        // templates must be resolved before anyone asks for an id.
        if (loaded)
            slot->ResolveTemplates();
    }
    return *slot;
}

// The given registry is stored as it is, without resolving templates, so its entries must already
// carry their kinds and ids.
void LevelConfigManager::SetInstance(LevelConfigManager manager) {
    InstanceSlot() = std::make_unique<LevelConfigManager>(std::move(manager));
}

std::optional<std::int32_t> LevelConfigManager::GetChunk(ChunkType type) {
    return Instance().GetChunkInstance(type);
}

std::optional<std::int32_t> LevelConfigManager::GetChunkInstance(ChunkType type) {
    const auto& map = TypeValue();
    auto it = map.find(static_cast<std::int32_t>(type));
    if (it == map.end() || it->second.empty()) {
        engine::Log::ErrorF("Chunk template not found with type = {}", ChunkTypeName(type));
        return std::nullopt;
    }
    const auto& ids = it->second;
    return ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

const std::map<std::int32_t, std::vector<std::int32_t>>& LevelConfigManager::TypeValue() {
    if (!_typeValue.empty())
        return _typeValue;
    std::map<std::int32_t, std::vector<std::int32_t>> map;
    // Works on a copy because matched entries are erased below, while ChunkConfigs has to keep its
    // content and order.
    std::vector<ChunkTemplateInfo> work = ChunkConfigs;
    for (ChunkType type : AllChunkTypes()) {
        // Walking backwards means an erase shifts only entries already visited. Templates of one
        // kind with ids 4, 7 and 9 are therefore listed as 9, 7, 4.
        for (std::size_t i = work.size(); i-- > 0;) {
            if (work[i].ChunkType != type)
                continue;
            map[static_cast<std::int32_t>(type)].push_back(work[i].Id);
            work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    _typeValue = std::move(map);
    return _typeValue;
}

LevelConfig* LevelConfigManager::GetLevel(int currentLevel) {
    auto& levels = Instance().LevelsConfigs;
    if (levels.empty() || currentLevel < 0) {
        engine::Log::ErrorF("Scheme layout {} is out of range ({} layouts)", currentLevel, levels.size());
        return nullptr;
    }
    // With three layouts, level 7 gives min(7, 2) = 2, the last one. The empty list was rejected
    // above, so the subtraction cannot wrap around.
    const std::size_t index = std::min(static_cast<std::size_t>(currentLevel), levels.size() - 1);
    return &levels[index];
}

void LevelConfigManager::ResolveTemplates() {
    std::vector<ChunkTemplateInfo> resolved;
    resolved.reserve(ChunkConfigs.size());
    for (ChunkTemplateInfo info : ChunkConfigs) {
        const nlohmann::json* root = engine::Resources::LoadJson(info.Template);
        const nlohmann::json* chunk = root ? FindChunkComponent(*root) : nullptr;
        if (!chunk) {
            engine::Log::ErrorF("{}: chunk template \"{}\" is missing or has no chunk component",
                                ResourcePath, info.Template);
            continue;
        }
        // A kind or id that cannot be read costs only this entry; the remaining templates are
        // still resolved.
        try {
            info.ChunkType = chunk->at("ChunkType").get<ChunkType>();
            info.Id = engine::JsonRecord::Whole(*chunk, "_Id", -1);
        } catch (const nlohmann::json::exception& e) {
            engine::Log::ErrorF("{}: chunk template \"{}\": {}", ResourcePath, info.Template, e.what());
            continue;
        }
        resolved.push_back(std::move(info));
    }
    ChunkConfigs = std::move(resolved);
    // The cached map was built from the old entries, so it is dropped and rebuilt on the next
    // lookup.
    _typeValue.clear();
}

void from_json(const nlohmann::json& json, LevelConfigManager& manager) {
    manager = LevelConfigManager{};
    // Each entry is a plain path string. The kind and id set here are placeholders until
    // ResolveTemplates replaces them.
    for (const nlohmann::json& entry : json.value("ChunkConfigs", nlohmann::json::array()))
        manager.ChunkConfigs.push_back({entry.get<std::string>(), ChunkType::Toothpaste, -1});
    if (auto it = json.find("LevelsConfigs"); it != json.end())
        manager.LevelsConfigs = it->get<std::vector<LevelConfig>>();
}

} // namespace game
