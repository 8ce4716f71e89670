/*
 * Loads the pool's template lists from a JSON asset on first use and shares that one instance with
 * later callers. Instance asks Resources for the asset, from_json fills the lists through
 * ReadList, and malformed data is logged instead of thrown.
 */
#include "game/pool/PoolObjectsStorage.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {
// A function-local static is built on first call, so it doesn't depend on the initialisation order
// of other files.
std::shared_ptr<const PoolObjectsStorage>& Loaded() {
    static std::shared_ptr<const PoolObjectsStorage> loaded;
    return loaded;
}

const engine::ResetHook RESET{[] { Loaded().reset(); }};

void ReadList(const nlohmann::json& json, const char* name, std::vector<std::string>& out) {
    const auto it = json.find(name);
    if (it == json.end())
        return;
    if (!it->is_array()) {
        engine::Log::ErrorF("{}: \"{}\" is not a list",
                            engine::Resources::SourceOf(PoolObjectsStorage::RESOURCE_PATH), name);
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        if (entry.is_string()) {
            out.push_back(entry.get<std::string>());
        } else {
            engine::Log::ErrorF("{}: \"{}\"[{}] is not a template path",
                                engine::Resources::SourceOf(PoolObjectsStorage::RESOURCE_PATH), name, i);
            // The empty placeholder keeps later entries at their JSON index.
            out.emplace_back();
        }
    }
}
} // namespace

const PoolObjectsStorage& PoolObjectsStorage::Instance() {
    auto& loaded = Loaded();
    if (!loaded) {
        loaded = engine::Resources::Load<PoolObjectsStorage>(std::string(RESOURCE_PATH));
        // The empty fallback is kept too, so a failed load is not retried until the reset hook
        // clears it.
        if (!loaded)
            loaded = std::make_shared<const PoolObjectsStorage>();
    }
    return *loaded;
}

void from_json(const nlohmann::json& json, PoolObjectsStorage& storage) {
    if (!json.is_object()) {
        engine::Log::ErrorF("{}: expected an object with the template lists",
                            engine::Resources::SourceOf(PoolObjectsStorage::RESOURCE_PATH));
        // Both lists stay as they were, empty for a new storage.
        return;
    }
    ReadList(json, "ObjectsInPool", storage.ObjectsInPool);
    ReadList(json, "NormObjectsInPool", storage.NormObjectsInPool);
}

} // namespace game
