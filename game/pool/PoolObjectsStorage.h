#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The object templates the pool knows, as a configuration asset at
// "DataSheets/PoolObjectsStorage" (assets/DataSheets/PoolObjectsStorage.json):
//
//   { "ObjectsInPool": ["templates/wheel/Wheel", ...],
//     "NormObjectsInPool": ["templates/chunks/Toothpaste_A", ...] }
//
// Each entry is the resource path of a template whose root carries the pooled
// component (IPoolable, or IPoolableID for templates pooled by id). Both lists
// are read the same way, the first one first. Loaded lazily on first access;
// a missing asset gives an empty instance, so every pool request then fails.
class PoolObjectsStorage {
public:
    static constexpr std::string_view RESOURCE_PATH = "DataSheets/PoolObjectsStorage";

    // Template resource paths; an empty entry is skipped.
    std::vector<std::string> ObjectsInPool;
    // Further template resource paths, read after ObjectsInPool.
    std::vector<std::string> NormObjectsInPool;

    // The asset, loaded on first use (an empty instance when it does not exist).
    static const PoolObjectsStorage& Instance();
};

// Reads the two lists; an entry that is not a text is logged and left empty.
void from_json(const nlohmann::json& json, PoolObjectsStorage& storage);

} // namespace game
