/*
 * Collects the defects in the game's JSON data that would stop levels from being built or
 * finished, as lines of text. CoreData::Problems runs the checks in order: game scene, reward
 * catalogue, pool list, chunk registry. The helpers append to one vector passed by reference, so a
 * defect found early does not hide a later one. ReadGenerators walks the scene through
 * ForEachComponent to learn what levels ask for, and CheckChunks compares that with the registry
 * and the pool. Where a file fails to load, the checks of its contents are left out, so one broken
 * file does not set off a string of follow-on messages.
 */
#include "game/boot/CoreData.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "game/boot/GameBoot.h"
#include "game/common/ChunkType.h"
#include "game/level/LevelConfigManager.h"
#include "game/pool/PoolObjectsStorage.h"
#include "game/progress/RewardsConfig.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace game {
namespace {
// Nested templates deeper than this are taken for a template that includes itself.
constexpr int MAX_NESTING = 16;

// When the store finds no file, the expected name is used, so "scenes/Game" yields
// "scenes/Game.json" and the message still names something to look for.
std::string FileOf(const std::string& path) {
    const std::string file = engine::Resources::FindFile(path + ".json");
    return file.empty() ? path + ".json" : file;
}

// "<file> is missing" or "<file> cannot be read" for a JSON asset that did not load.
std::string Unloaded(const std::string& path) {
    // Meant for a path whose load has already failed: it only asks whether the file exists, so a
    // readable file would be called malformed too.
    const std::string file = engine::Resources::FindFile(path + ".json");
    return file.empty() ? path + ".json is missing" : file + " is malformed or unreadable";
}

// True when the object tree of a template holds an object tagged "Finish",
// following nested templates; a nested template that cannot be read is a problem.
bool HoldsFinishTag(const nlohmann::json& node, int depth, std::vector<std::string>& problems,
                    const std::string& chunk) {
    // The depth grows by one for a child level as well as for a nested template, so with a limit
    // of 16 a node at depth 17 is not searched. This is what ends a template that includes itself;
    // reaching the limit adds no problem line.
    if (!node.is_object() || depth > MAX_NESTING)
        return false;
    // A tag that is not a string compares unequal here instead of throwing.
    if (const auto tag = node.find("tag"); tag != node.end() && *tag == "Finish")
        return true;
    if (const auto nested = node.find("template"); nested != node.end() && nested->is_string()) {
        const std::string path = nested->get<std::string>();
        const nlohmann::json* inner = engine::Resources::LoadJson(path);
        // An unreadable part ends the search of this node. The line added to problems tells the
        // caller that this false means "could not tell", not "no finish line".
        if (!inner) {
            problems.push_back(Unloaded(path) + " (a part of the finish chunk " + chunk + ")");
            return false;
        }
        if (HoldsFinishTag(*inner, depth + 1, problems, chunk))
            return true;
    }
    // Children may stand beside a nested template in the same node, so they are searched even
    // after the template gave no match.
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            if (HoldsFinishTag(child, depth + 1, problems, chunk))
                return true;
    return false;
}

// Calls `visit` with every component of `type` in an object tree, following
// nested templates as the scene loader does; a nested template that cannot
// be read is a problem.
void ForEachComponent(const nlohmann::json& node, const std::string& type, int depth,
                      std::vector<std::string>& problems,
                      const std::function<void(const nlohmann::json&)>& visit) {
    if (!node.is_object() || depth > MAX_NESTING)
        return;
    // Unlike the tag search, this walk does not stop at a match: the node's own components come
    // first, then its nested template, then its children. A template referenced twice is visited
    // twice, so its components are counted twice.
    if (const auto components = node.find("components"); components != node.end() && components->is_array())
        for (const nlohmann::json& c : *components)
            if (c.is_object() && c.value("type", std::string()) == type)
                visit(c);
    if (const auto nested = node.find("template"); nested != node.end() && nested->is_string()) {
        const std::string path = nested->get<std::string>();
        // The message names the game scene as the owner, so this helper suits only walks that
        // start from that scene.
        if (const nlohmann::json* inner = engine::Resources::LoadJson(path))
            ForEachComponent(*inner, type, depth + 1, problems, visit);
        else
            problems.push_back(Unloaded(path) + " (a part of " + GameBoot::GAME_SCENE_FILE + ".json)");
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            ForEachComponent(child, type, depth + 1, problems, visit);
}

// The chunk kind and template id a template declares, when it is a chunk.
std::optional<std::int32_t> ChunkId(const nlohmann::json& root) {
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array())
        return std::nullopt;
    // Only the id is returned; a ChunkType field beside _Id is what marks the component as the
    // chunk's own. The first component with both fields decides, and children are not searched.
    for (const nlohmann::json& c : *components)
        if (c.is_object() && c.contains("ChunkType") && c.contains("_Id"))
            return engine::WholeNumber<std::int32_t>(c["_Id"]);
    return std::nullopt;
}

// What the level generators of the game scene ask the chunk registry and the
// pool for: every obstacle kind an obstacle slot can draw, every kind of the
// debug list when it is on, and the template ids of the bonus chunks.
struct GeneratorNeeds {
    // Sets, so a kind or an id named by several generators or lists is checked and reported once.
    std::set<ChunkType> kinds;
    std::set<std::int32_t> bonusIds;
    int generators = 0;
};

GeneratorNeeds ReadGenerators(std::vector<std::string>& problems) {
    GeneratorNeeds needs;
    const nlohmann::json* scene = engine::Resources::LoadJson(GameBoot::GAME_SCENE_FILE);
    // Problems reports an unreadable scene itself; leaving before the count check below avoids a
    // second line for the same cause.
    if (!scene)
        return needs;
    ForEachComponent(*scene, "LevelGenerator", 0, problems, [&](const nlohmann::json& generator) {
        // Counted before its data is read, so a generator with bad data is not also reported as
        // absent.
        ++needs.generators;
        // The typed reads throw when a field has the wrong shape, for example text where
        // "_obsticles" should be a list. The catch turns that into a problem line: needs gathered
        // before the throw stay, the rest of this generator's fields are skipped, and the walk
        // goes on.
        try {
            if (generator.value("_default", nlohmann::json::array()).empty())
                problems.push_back(FileOf(GameBoot::GAME_SCENE_FILE) +
                                   ": the level generator has no default recipes, so no level past the "
                                   "tutorial can be built");
            for (ChunkType kind :
                 generator.value("_obsticles", nlohmann::json::array()).get<std::vector<ChunkType>>())
                needs.kinds.insert(kind);
            if (generator.value("_isDebug", false))
                for (ChunkType kind :
                     generator.value("_debug", nlohmann::json::array()).get<std::vector<ChunkType>>())
                    needs.kinds.insert(kind);
            for (const nlohmann::json& id : generator.value("_bonusChunks", nlohmann::json::array()))
                needs.bonusIds.insert(engine::JsonRecord::Whole<std::int32_t>(id));
        } catch (const nlohmann::json::exception& e) {
            problems.push_back(FileOf(GameBoot::GAME_SCENE_FILE) +
                               ": the level generator's data: " + e.what());
        }
    });
    if (needs.generators == 0)
        problems.push_back(FileOf(GameBoot::GAME_SCENE_FILE) +
                           " has no level generator, so no level is built");
    return needs;
}

// Looks only at the root object's own components. Unlike ForEachComponent it follows neither
// children nor nested templates, so a component deeper in the template is not found.
bool HoldsComponent(const nlohmann::json& root, const std::string& type) {
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array())
        return false;
    return std::any_of(components->begin(), components->end(), [&](const nlohmann::json& c) {
        return c.is_object() && c.value("type", std::string()) == type;
    });
}

// Compares three sources: what the generators and rewards ask for, which kinds the registry
// offers, and which templates the pool lists. Call it only once the pool's list has loaded, as
// Problems does, because both the bonus ids and the registered chunks are checked against that
// list.
void CheckChunks(std::vector<std::string>& problems) {
    const std::string path(LevelConfigManager::ResourcePath);
    if (!engine::Resources::Load<LevelConfigManager>(path)) {
        problems.push_back(Unloaded(path) + ": it lists the chunks every level is built from");
        return;
    }
    LevelConfigManager& manager = LevelConfigManager::Instance();
    const GeneratorNeeds generators = ReadGenerators(problems);
    // Start and Finish are needed whatever the generators say. If the generators add two other
    // kinds and a reward repeats one of them, the set holds four entries, so at most four lines
    // follow.
    std::set<ChunkType> needed{ChunkType::Start, ChunkType::Finish};
    needed.insert(generators.kinds.begin(), generators.kinds.end());
    for (const RewardConfig& reward : RewardsConfig::GetAllRewardsConfig())
        needed.insert(reward.Key);
    const auto& kinds = manager.TypeValue();
    // The registry is keyed by the kind's number, hence the cast.
    for (ChunkType kind : needed)
        if (!kinds.contains(static_cast<std::int32_t>(kind)))
            problems.push_back(FileOf(path) + " has no readable chunk template of kind " +
                               ChunkTypeName(kind));

    const PoolObjectsStorage& pool = PoolObjectsStorage::Instance();
    // A template listed in either pool list counts as pooled, and one listed in both is opened
    // only once below.
    std::set<std::string> pooled(pool.ObjectsInPool.begin(), pool.ObjectsInPool.end());
    pooled.insert(pool.NormObjectsInPool.begin(), pool.NormObjectsInPool.end());
    std::set<std::int32_t> pooledIds;
    // The generator names bonus chunks by id while the pool lists paths, so each pooled template
    // is opened to learn its id. Empty entries, unreadable files and templates that are not chunks
    // add nothing, so a bonus chunk whose file is broken is reported below as having no readable
    // template.
    for (const std::string& entry : pooled)
        if (const nlohmann::json* root = entry.empty() ? nullptr : engine::Resources::LoadJson(entry))
            if (const auto id = ChunkId(*root))
                pooledIds.insert(*id);
    for (std::int32_t id : generators.bonusIds)
        if (!pooledIds.contains(id))
            problems.push_back(FileOf(std::string(PoolObjectsStorage::RESOURCE_PATH)) +
                               " has no readable template of the bonus chunk " + std::to_string(id) +
                               " that the level generator lays on bonus levels");
    for (const ChunkTemplateInfo& chunk : manager.ChunkConfigs) {
        if (!pooled.contains(chunk.Template))
            problems.push_back(FileOf(std::string(PoolObjectsStorage::RESOURCE_PATH)) +
                               " does not list the chunk " + chunk.Template + ", so the pool cannot make it");
        // Several templates can share the Finish kind, and each of them is searched, since a level
        // may end with any one.
        if (chunk.ChunkType != ChunkType::Finish)
            continue;
        const nlohmann::json* root = engine::Resources::LoadJson(chunk.Template);
        // Holds this chunk's messages apart from the rest. When a nested part could not be read,
        // the finish line may be inside it, so only the unreadable part is reported; "no finish
        // line" is added only if no part failed to load.
        std::vector<std::string> parts;
        if (root && !HoldsFinishTag(*root, 0, parts, chunk.Template) && parts.empty())
            parts.push_back(FileOf(chunk.Template) + " has no finish line (an object tagged \"Finish\")");
        problems.insert(problems.end(), parts.begin(), parts.end());
    }
}

// The catalogue must give the first level something to draw from: a reward
// list that is empty (a sheet of {} or []) or locks every kind leaves every
// ordinary slot without a kind.
void CheckRewards(const RewardsConfig& catalogue, std::vector<std::string>& problems) {
    const std::string file = FileOf(std::string(RewardsConfig::ResourcePath));
    // Returns here because any_of over an empty list is false, which would add the message about
    // unlocked kinds for the same cause.
    if (catalogue._allRewards.empty()) {
        problems.push_back(file +
                           " lists no reward (\"_allRewards\"), so no level can be filled with objects");
        return;
    }
    const bool anyUnlocked = std::any_of(catalogue._allRewards.begin(), catalogue._allRewards.end(),
                                         [](const RewardConfig& reward) { return reward.IsUnlock; });
    if (!anyUnlocked)
        problems.push_back(file + " unlocks no kind from the start (\"IsUnlock\"), so the first level has no "
                                  "objects to draw from");
}

void CheckPool(std::vector<std::string>& problems) {
    const std::string path(PoolObjectsStorage::RESOURCE_PATH);
    if (!engine::Resources::Load<PoolObjectsStorage>(path)) {
        problems.push_back(Unloaded(path) + ": it lists the templates of the wheel and the chunks");
        return;
    }
    const PoolObjectsStorage& pool = PoolObjectsStorage::Instance();
    bool wheel = false;
    // One wheel in either list is enough. Once it is found the || skips further component checks,
    // though the remaining entries are still loaded.
    for (const auto* list : {&pool.ObjectsInPool, &pool.NormObjectsInPool})
        for (const std::string& entry : *list)
            if (const nlohmann::json* root = entry.empty() ? nullptr : engine::Resources::LoadJson(entry))
                wheel = wheel || HoldsComponent(*root, "Wheel");
    if (!wheel)
        problems.push_back(FileOf(path) + " lists no readable template of the wheel");
}
} // namespace

std::vector<std::string> CoreData::Problems() {
    std::vector<std::string> problems;
    if (!engine::Resources::LoadJson(GameBoot::GAME_SCENE_FILE))
        problems.push_back(Unloaded(GameBoot::GAME_SCENE_FILE) + ": it holds the whole game");
    const std::string rewards(RewardsConfig::ResourcePath);
    // The contents are checked only after a successful load, so a missing catalogue gives one line
    // and not also "lists no reward".
    if (const auto catalogue = engine::Resources::Load<RewardsConfig>(rewards); !catalogue)
        problems.push_back(Unloaded(rewards) + ": it lists the rewards and the kinds levels are filled with");
    else
        CheckRewards(*catalogue, problems);
    // Kept in a variable because CheckPool reports a failed load but returns nothing to branch on.
    const bool poolLoaded = engine::Resources::Load<PoolObjectsStorage>(
                                std::string(PoolObjectsStorage::RESOURCE_PATH)) != nullptr;
    CheckPool(problems);
    // Without the pool's list the chunk comparisons are skipped, but the registry's own load is
    // still tested, so two broken files are both named in a single run.
    if (poolLoaded)
        CheckChunks(problems);
    else if (!engine::Resources::Load<LevelConfigManager>(std::string(LevelConfigManager::ResourcePath)))
        problems.push_back(Unloaded(std::string(LevelConfigManager::ResourcePath)) +
                           ": it lists the chunks every level is built from");
    return problems;
}

} // namespace game
