/*
 * Checks the data assets the game cannot run without and gathers a readable message for each
 * problem it detects, so an empty result means these checks found nothing. Problems is the entry
 * point: it tests the game scene, the rewards, the pool and then the level chunks, and the helpers
 * append to one shared list instead of stopping at the first failure. The chunk check compares the
 * level configuration with the pool's lists, so it runs only when the pool asset has loaded.
 */
#include "game/boot/CoreData.h"

#include "engine/assets/Resources.h"
#include "game/boot/GameBoot.h"
#include "game/common/ChunkType.h"
#include "game/level/LevelConfigManager.h"
#include "game/pool/PoolObjectsStorage.h"
#include "game/progress/RewardsConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace game {
namespace {
// Nested templates deeper than this are taken for a template that includes itself.
constexpr int MAX_NESTING = 16;

// Gives the located file for a message, or the plain asset path with its extension when none is
// found, so a message can still name the asset.
std::string FileOf(const std::string& path) {
    const std::string file = engine::Resources::FindFile(path + ".json");
    return file.empty() ? path + ".json" : file;
}

// "<file> is missing" or "<file> cannot be read" for a JSON asset that did not load.
std::string Unloaded(const std::string& path) {
    // Called after a load has failed: if the file can be found, its content is to blame, otherwise
    // it is missing.
    const std::string file = engine::Resources::FindFile(path + ".json");
    return file.empty() ? path + ".json is missing" : file + " is malformed or unreadable";
}

// True when the object tree of a template holds an object tagged "Finish",
// following nested templates; a nested template that cannot be read is a problem.
bool HoldsFinishTag(const nlohmann::json& node, int depth, std::vector<std::string>& problems,
                    const std::string& chunk) {
    // A child adds one to the depth just as a nested template does. The root is at 0, so nodes at
    // depth 16 are still examined and those at 17 are not, which ends the recursion when a
    // template includes itself.
    if (!node.is_object() || depth > MAX_NESTING)
        return false;
    if (const auto tag = node.find("tag"); tag != node.end() && *tag == "Finish")
        return true;
    if (const auto nested = node.find("template"); nested != node.end() && nested->is_string()) {
        const std::string path = nested->get<std::string>();
        const nlohmann::json* inner = engine::Resources::LoadJson(path);
        if (!inner) {
            // The problem is recorded and this node counts as having no tag; the caller tells the
            // two cases apart by looking at the problems list.
            problems.push_back(Unloaded(path) + " (a part of the finish chunk " + chunk + ")");
            return false;
        }
        if (HoldsFinishTag(*inner, depth + 1, problems, chunk))
            return true;
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            if (HoldsFinishTag(child, depth + 1, problems, chunk))
                return true;
    return false;
}

// Looks only at the root object's own component list, not at children or nested templates.
bool HoldsComponent(const nlohmann::json& root, const std::string& type) {
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array())
        return false;
    return std::any_of(components->begin(), components->end(), [&](const nlohmann::json& c) {
        // The is_object test has to come first, because value() throws on JSON that is not an
        // object.
        return c.is_object() && c.value("type", std::string()) == type;
    });
}

void CheckChunks(std::vector<std::string>& problems) {
    const std::string path(LevelConfigManager::ResourcePath);
    if (!engine::Resources::Load<LevelConfigManager>(path)) {
        problems.push_back(Unloaded(path) + ": it lists the chunks every level is built from");
        return;
    }
    LevelConfigManager& manager = LevelConfigManager::Instance();
    // Start and finish chunks are required whatever the rewards say; the reward keys add the kinds
    // that fill a level. The set drops duplicates, so a missing kind is reported once even if
    // several rewards share it.
    std::set<ChunkType> needed{ChunkType::Start, ChunkType::Finish};
    for (const RewardConfig& reward : RewardsConfig::GetAllRewardsConfig())
        needed.insert(reward.Key);
    const auto& kinds = manager.TypeValue();
    for (ChunkType kind : needed)
        if (!kinds.contains(static_cast<std::int32_t>(kind)))
            problems.push_back(FileOf(path) + " has no readable chunk template of kind " +
                               ChunkTypeName(kind));

    // A chunk may be listed in either of the pool's lists, so both are merged before the lookup.
    const PoolObjectsStorage& pool = PoolObjectsStorage::Instance();
    std::set<std::string> pooled(pool.ObjectsInPool.begin(), pool.ObjectsInPool.end());
    pooled.insert(pool.NormObjectsInPool.begin(), pool.NormObjectsInPool.end());
    for (const ChunkTemplateInfo& chunk : manager.ChunkConfigs) {
        if (!pooled.contains(chunk.Template))
            problems.push_back(FileOf(std::string(PoolObjectsStorage::RESOURCE_PATH)) +
                               " does not list the chunk " + chunk.Template + ", so the pool cannot make it");
        if (chunk.ChunkType != ChunkType::Finish)
            continue;
        const nlohmann::json* root = engine::Resources::LoadJson(chunk.Template);
        std::vector<std::string> parts;
        // The missing finish line is reported only when every nested part that was tried could be
        // read, since an unreadable part might be the one holding the tag. With one broken part
        // the list names that part and does not also claim that the line is absent.
        if (root && !HoldsFinishTag(*root, 0, parts, chunk.Template) && parts.empty())
            parts.push_back(FileOf(chunk.Template) + " has no finish line (an object tagged \"Finish\")");
        problems.insert(problems.end(), parts.begin(), parts.end());
    }
}

// Needs just one readable template with a Wheel component on its root, in either list. Empty or
// unreadable entries are passed over here and matter only if no wheel turns up.
void CheckPool(std::vector<std::string>& problems) {
    const std::string path(PoolObjectsStorage::RESOURCE_PATH);
    if (!engine::Resources::Load<PoolObjectsStorage>(path)) {
        problems.push_back(Unloaded(path) + ": it lists the templates of the wheel and the chunks");
        return;
    }
    const PoolObjectsStorage& pool = PoolObjectsStorage::Instance();
    bool wheel = false;
    for (const auto* list : {&pool.ObjectsInPool, &pool.NormObjectsInPool})
        for (const std::string& entry : *list)
            if (const nlohmann::json* root = entry.empty() ? nullptr : engine::Resources::LoadJson(entry))
                wheel = wheel || HoldsComponent(*root, "Wheel");
    if (!wheel)
        problems.push_back(FileOf(path) + " lists no readable template of the wheel");
}
} // namespace

// The order of the checks is the order of the messages. A failed check does not end the run, so
// one call can report several broken assets.
std::vector<std::string> CoreData::Problems() {
    std::vector<std::string> problems;
    if (!engine::Resources::LoadJson(GameBoot::GAME_SCENE_FILE))
        problems.push_back(Unloaded(GameBoot::GAME_SCENE_FILE) + ": it holds the whole game");
    const std::string rewards(RewardsConfig::ResourcePath);
    if (!engine::Resources::Load<RewardsConfig>(rewards))
        problems.push_back(Unloaded(rewards) + ": it lists the rewards and the kinds levels are filled with");
    // Remembered separately because CheckPool reports a failed load but returns nothing. Without
    // the pool's lists every chunk would look unlisted, so in that case the level configuration is
    // only tested for loading.
    const bool poolLoaded = engine::Resources::Load<PoolObjectsStorage>(
                                std::string(PoolObjectsStorage::RESOURCE_PATH)) != nullptr;
    CheckPool(problems);
    if (poolLoaded)
        CheckChunks(problems);
    else if (!engine::Resources::Load<LevelConfigManager>(std::string(LevelConfigManager::ResourcePath)))
        problems.push_back(Unloaded(std::string(LevelConfigManager::ResourcePath)) +
                           ": it lists the chunks every level is built from");
    return problems;
}

} // namespace game
