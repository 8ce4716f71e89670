/*
 * Cross-checks the level and reward data and reports each mismatch to the checker. The chunk
 * registry is loaded and resolved first; then the template and scene files are searched for level
 * generators, and the chunk kinds they can ask for are gathered in one GeneratorNeeds. The reward
 * check adds the catalogue's kinds to that same set, so it has to run before the set is compared
 * with the kinds the registry offers. The pool check also uses the resolved registry, while the
 * colour check depends on none of the others. A missing asset is reported and the remaining checks
 * still run.
 */
#include "tools/assetcheck/LevelDataChecks.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "game/common/ChunkType.h"
#include "game/level/LevelConfigData.h"
#include "game/level/LevelConfigManager.h"
#include "game/level/LevelTypeColor.h"
#include "game/pool/PoolObjectsStorage.h"
#include "game/progress/RewardsConfig.h"
#include "tools/assetcheck/AssetChecker.h"

#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace assetcheck {
namespace {

using game::ChunkType;
using nlohmann::json;

// These paths are used both to load the assets and as the place named in a report.
const std::string MANAGER(game::LevelConfigManager::ResourcePath);
const std::string REWARDS(game::RewardsConfig::ResourcePath);
const std::string POOL(game::PoolObjectsStorage::RESOURCE_PATH);

// What the level generators of the game's templates and scenes can ask for.
struct GeneratorNeeds {
    // A set, since several generators and rewards may name the same kind and a missing one should
    // be reported once.
    std::set<ChunkType> kinds;
    // Counted apart from the kinds, which are not empty even when no generator is found.
    int generators = 0;
};

// Checks one generator component and adds the kinds it can ask for to the needs. A key that is
// absent reads as an empty list, so the key strings must match the data letter for letter:
// respelling one here would silently skip its values. A value of the wrong type throws instead,
// which becomes one problem and ends the checks of this component only.
void ReadGenerator(AssetChecker& checker, const std::string& where, const json& component,
                   GeneratorNeeds& needs) {
    // Counted before anything is parsed, so a generator with bad data is not also reported as
    // absent.
    ++needs.generators;
    try {
        const auto defaults =
            component.value("_default", json::array()).get<std::vector<game::LevelConfigData>>();
        const auto tutorial =
            component.value("_turorial", json::array()).get<std::vector<game::LevelConfigData>>();
        const auto obstacles = component.value("_obsticles", json::array()).get<std::vector<ChunkType>>();
        if (defaults.empty())
            checker.Report(where,
                           "the level generator has no default recipes: levels past the tutorial fail");
        // An empty obstacle list is fine as long as no recipe, default or tutorial, has a slot for
        // one.
        bool anyObstacleSlot = false;
        for (const auto* list : {&defaults, &tutorial})
            for (const auto& recipe : *list)
                for (game::ChunkTypeConfig slot : recipe.LevelConfig)
                    anyObstacleSlot = anyObstacleSlot || slot == game::ChunkTypeConfig::Obsticle;
        if (anyObstacleSlot && obstacles.empty())
            checker.Report(where, "recipes have obstacle slots but the obstacle list is empty");
        needs.kinds.insert(obstacles.begin(), obstacles.end());
        // The debug list matters only while debug is switched on; otherwise its kinds need no
        // template.
        if (component.value("_isDebug", false))
            for (ChunkType k : component.value("_debug", json::array()).get<std::vector<ChunkType>>())
                needs.kinds.insert(k);
        const int randomValue = engine::JsonRecord::Whole(component, "_randomValue", 0);
        // Both ends are allowed: 0 and 100 pass, -1 and 101 are reported.
        if (randomValue < 0 || randomValue > 100)
            checker.Report(where, fmt::format("_randomValue {} is not a percentage", randomValue));
    } catch (const json::exception& e) {
        checker.Report(where, std::string("level generator data: ") + e.what());
    }
}

// Walks the object tree depth first, since a generator may sit on a nested child. The same `where`
// is handed down, so a problem is reported against the file and not the child object.
void FindGenerators(AssetChecker& checker, const std::string& where, const json& node,
                    GeneratorNeeds& needs) {
    if (!node.is_object())
        return;
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (const json& c : *components)
            if (c.is_object() && c.value("type", "") == "LevelGenerator")
                ReadGenerator(checker, where, c, needs);
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const json& child : *children)
            FindGenerators(checker, where, child, needs);
}

// The template id a chunk template declares, if it is one.
const json* ChunkComponent(const std::string& path) {
    const json* root = engine::Resources::LoadJson(path);
    if (!root || !root->contains("components"))
        return nullptr;
    // A chunk is recognised by a component that has both keys, whatever type it states. The
    // returned pointer leads into the document LoadJson gave out, so the caller must not free it
    // or keep it longer than that document.
    for (const json& c : root->at("components"))
        if (c.is_object() && c.contains("ChunkType") && c.contains("_Id"))
            return &c;
    return nullptr;
}

// Compares the pool with the asset files, and then the registry with the pool. Both pool lists
// share one set of paths and one map of ids, so a path or id repeated across the two lists is
// found as well as one repeated within a list.
void CheckPool(AssetChecker& checker, const std::vector<game::ChunkTemplateInfo>& chunks) {
    auto storage = engine::Resources::Load<game::PoolObjectsStorage>(POOL);
    if (!storage) {
        checker.Report(POOL, "missing: the pool knows no template, so no level can be built");
        return;
    }
    std::set<std::string> listed;
    std::map<int, std::string> ids;
    for (const auto* list : {&storage->ObjectsInPool, &storage->NormObjectsInPool})
        for (const std::string& path : *list) {
            // An empty entry is passed over without a report.
            if (path.empty())
                continue;
            if (!listed.insert(path).second)
                checker.Report(POOL, fmt::format("\"{}\" is listed twice", path));
            if (!checker.HasFile(path + ".json")) {
                checker.Report(POOL, fmt::format("\"{}\" does not exist", path));
                // There is no file to read an id from. The path is already in `listed`, so the
                // registry check below does not report it a second time.
                continue;
            }
            if (const json* chunk = ChunkComponent(path)) {
                const int id = chunk->value("_Id", -1);
                // The path is compared too, because a template listed twice meets its own id
                // again. With id 7, "a" and "a" give only the duplicate report above, while "a"
                // and "b" give a clash.
                if (auto [it, fresh] = ids.emplace(id, path); !fresh && it->second != path)
                    checker.Report(POOL, fmt::format("template id {} is used by \"{}\" and \"{}\"", id,
                                                     it->second, path));
            }
        }
    // The opposite direction: a chunk known to the registry must also be listed in the pool.
    for (const game::ChunkTemplateInfo& chunk : chunks)
        if (!listed.contains(chunk.Template))
            checker.Report(POOL,
                           fmt::format("chunk template \"{}\" is not in the pool: its id {} cannot be made",
                                       chunk.Template, chunk.Id));
}

// Checks the reward catalogue and the files it names, then the box and chest lists that refer to
// it by key. `needs` is changed: each reward's kind is added to it.
void CheckRewards(AssetChecker& checker, GeneratorNeeds& needs) {
    auto rewards = engine::Resources::Load<game::RewardsConfig>(REWARDS);
    if (!rewards) {
        checker.Report(REWARDS, "missing: no kind is ever unlocked, so no ordinary slot can be filled");
        return;
    }
    std::set<ChunkType> keys;
    bool anyUnlocked = false;
    for (const game::RewardConfig& r : rewards->_allRewards) {
        const std::string name = game::ChunkTypeName(r.Key);
        if (!keys.insert(r.Key).second)
            checker.Report(REWARDS, fmt::format("reward {} is listed twice", name));
        anyUnlocked = anyUnlocked || r.IsUnlock;
        // Added whether or not the reward is unlocked at the start, so locked kinds need a chunk
        // template as well.
        needs.kinds.insert(r.Key);
        if (r.Mesh.empty() || !checker.HasFile(r.Mesh + ".json"))
            checker.Report(REWARDS, fmt::format("reward {}: mesh \"{}\" does not exist", name, r.Mesh));
        if (r.Materials.empty())
            checker.Report(REWARDS, fmt::format("reward {}: no material is named", name));
        for (const std::string& material : r.Materials)
            if (!checker.HasFile(material + ".json"))
                checker.Report(REWARDS,
                               fmt::format("reward {}: material \"{}\" does not exist", name, material));
        // The single material must repeat the first of the list. An empty list was reported above
        // and has no first entry to compare with.
        if (!r.Materials.empty() && r.Material != r.Materials.front())
            checker.Report(REWARDS,
                           fmt::format("reward {}: \"Material\" \"{}\" is not the first of \"Materials\"",
                                       name, r.Material));
        // A value that begins with "shape:" is not a file path, so no picture is looked for.
        if (r.Visualize.rfind("shape:", 0) != 0 && !checker.HasFile(r.Visualize + ".png"))
            checker.Report(REWARDS,
                           fmt::format("reward {}: picture \"{}\" does not exist", name, r.Visualize));
    }
    if (!anyUnlocked)
        checker.Report(REWARDS,
                       "no reward is unlocked from the start: the first level has no kind to draw from");
    for (const auto& box : rewards->_boxRewardses)
        if (!keys.contains(box.Key))
            checker.Report(
                REWARDS, fmt::format("box reward {} is not in the catalogue", game::ChunkTypeName(box.Key)));
    // A negative key is skipped before the lookup, so a prize with key -1 is not reported as
    // absent from the catalogue.
    for (const auto& prize : rewards->_chestRoomRewardConfigs)
        if (static_cast<int>(prize.Key) >= 0 && !keys.contains(prize.Key))
            checker.Report(REWARDS, fmt::format("chest prize {} is not in the catalogue",
                                                game::ChunkTypeName(prize.Key)));
}

// Makes two separate checks: each chunk type has exactly one colour, and the material named in the
// colour settings exists. If the colour list is missing, the settings are still checked.
void CheckColours(AssetChecker& checker) {
    const std::string typeColors(game::LevelTypeColor::ResourcePath);
    if (auto colors = engine::Resources::Load<game::LevelTypeColor>(typeColors)) {
        std::set<ChunkType> seen;
        for (const auto& pair : colors->Colors)
            if (!seen.insert(pair.Type).second)
                checker.Report(typeColors, fmt::format("{} has two colours; the first wins",
                                                       game::ChunkTypeName(pair.Type)));
        for (ChunkType type : game::AllChunkTypes())
            if (!seen.contains(type))
                checker.Report(typeColors, fmt::format("{} has no colour", game::ChunkTypeName(type)));
    } else {
        checker.Report(typeColors, "missing");
    }
    const std::string settings = "DataSheets/ColorSettings";
    const json* data = engine::Resources::LoadJson(settings);
    if (!data) {
        checker.Report(settings, "missing");
        return;
    }
    // If the outer object or the name in it is absent, the result is an empty string, which the
    // next test reports like a material that does not exist.
    const std::string material =
        data->value("_materialsToChangeColor", json::object()).value("FirstMaterial", "");
    if (material.empty() || !checker.HasFile(material + ".json"))
        checker.Report(settings, fmt::format("material \"{}\" does not exist", material));
}

} // namespace

void CheckLevelData(AssetChecker& checker) {
    // Stays empty if the asset is missing, so the checks below can run without testing for it.
    game::LevelConfigManager manager;
    if (auto loaded = engine::Resources::Load<game::LevelConfigManager>(MANAGER)) {
        // Templates are resolved on this copy and not through the loaded pointer.
        manager = *loaded;
        std::set<std::string> paths;
        for (const auto& chunk : manager.ChunkConfigs)
            if (!paths.insert(chunk.Template).second)
                checker.Report(MANAGER, fmt::format("\"{}\" is listed twice", chunk.Template));
        // Done before the ids and kinds are read below, so those checks see the registry after
        // resolving.
        checker.ReportLoggedErrors(MANAGER, [&] { manager.ResolveTemplates(); });
    } else {
        checker.Report(MANAGER, "missing: every chunk lookup fails");
    }
    std::map<int, std::string> ids;
    for (const auto& chunk : manager.ChunkConfigs) {
        if (chunk.Id < 0)
            checker.Report(chunk.Template, "the chunk has no template id");
        // The map keeps the first holder of an id. If A, B and C all use 4, the reports pair A
        // with B and then A with C.
        if (auto [it, fresh] = ids.emplace(chunk.Id, chunk.Template); !fresh)
            checker.Report(MANAGER, fmt::format("template id {} is used by \"{}\" and \"{}\"", chunk.Id,
                                                it->second, chunk.Template));
    }

    // Start and finish are needed whatever the recipes say, so they are in the set from the
    // beginning.
    GeneratorNeeds needs{{ChunkType::Start, ChunkType::Finish}, 0};
    for (const std::string& folder : {std::string("templates"), std::string("scenes")})
        for (const std::string& path : checker.JsonUnder(folder))
            if (const nlohmann::json* root = engine::Resources::LoadJson(path))
                FindGenerators(checker, path, *root, needs);
    if (needs.generators == 0)
        checker.Report("templates", "no level generator is defined in any template or scene");

    CheckRewards(checker, needs);
    const auto& kinds = manager.TypeValue();
    // The registry's kinds are keyed by plain integers, hence the cast. Kinds that exist but are
    // not needed are not reported.
    for (ChunkType kind : needs.kinds)
        if (!kinds.contains(static_cast<std::int32_t>(kind)))
            checker.Report(MANAGER, fmt::format("no chunk template of kind {}, which a level can ask for",
                                                game::ChunkTypeName(kind)));
    CheckPool(checker, manager.ChunkConfigs);
    CheckColours(checker);
}

} // namespace assetcheck
