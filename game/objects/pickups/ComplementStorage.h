#pragma once

#include "engine/core/Reset.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The words of praise, a configuration asset at "DataSheets/ComplementStorage"
// ({"_allComplements": ["Cool!", ...]}). Loaded on first use; when the asset
// is missing (or unreadable) a new instance with the default list is used.
// One process-wide instance, which the praise label edits in place.
class ComplementStorage {
public:
    static constexpr std::string_view RESOURCE_PATH = "DataSheets/ComplementStorage";

    // The default list of a new instance, in order.
    static const std::vector<std::string>& DefaultComplements();

    // The instance, loaded on first use.
    static ComplementStorage& Instance();

    std::vector<std::string>& AllComplements() { return _allComplements; }

    std::vector<std::string> _allComplements = DefaultComplements();

private:
    static void Forget();
    static inline engine::ResetHook _reset{[] { Forget(); }};
};

// Reads "_allComplements" (an array of texts); a missing field keeps the defaults.
void from_json(const nlohmann::json& json, ComplementStorage& storage);

} // namespace game
