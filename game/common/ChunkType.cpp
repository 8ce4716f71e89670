/*
 * Lists and names the chunk kinds and converts them and recipe slots to and from JSON, with the
 * EnumTable entries as the one source of names. Kinds accept integers that have no enumerator,
 * while slots reject them; input that cannot be read throws a JSON type error.
 */
#include "game/common/ChunkType.h"

#include "engine/assets/JsonRecord.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {

// Built and sorted on the first call, then shared. The array size must equal the number of table
// entries, since the loop copies exactly that many.
const std::array<ChunkType, 15>& AllChunkTypes() {
    static const std::array<ChunkType, 15> all = [] {
        std::array<ChunkType, 15> values{};
        const auto& entries = engine::EnumTable<ChunkType>::entries;
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = entries[i].value;
        std::sort(values.begin(), values.end());
        return values;
    }();
    return all;
}

std::string ChunkTypeName(ChunkType type) {
    return engine::EnumName(type);
}

bool IsDefinedChunkType(ChunkType type) {
    return !engine::EnumNameView(type).empty();
}

// An integer is taken without a check against the table, so -3 loads as it is and to_json writes
// it back as -3; a string must match a known name.
void from_json(const nlohmann::json& json, ChunkType& type) {
    if (json.is_number_integer()) {
        type = static_cast<ChunkType>(engine::JsonRecord::Whole<std::int32_t>(json));
        return;
    }
    if (json.is_string()) {
        const std::string& name = json.get_ref<const std::string&>();
        if (auto known = engine::EnumFromName<ChunkType>(name)) {
            type = *known;
            return;
        }
        throw nlohmann::json::type_error::create(302, "unknown chunk type \"" + name + "\"", &json);
    }
    throw nlohmann::json::type_error::create(302, "a chunk type must be a name or an integer", &json);
}

void to_json(nlohmann::json& json, ChunkType type) {
    if (IsDefinedChunkType(type))
        json = ChunkTypeName(type);
    else
        json = static_cast<std::int32_t>(type);
}

void from_json(const nlohmann::json& json, ChunkTypeConfig& slot) {
    if (json.is_string()) {
        if (auto known = engine::EnumFromName<ChunkTypeConfig>(json.get_ref<const std::string&>())) {
            // A value is stored only if it has an enumerator name; otherwise control falls through
            // to the throw below and slot keeps its old value.
            if (!engine::EnumNameView(*known).empty()) {
                slot = *known;
                return;
            }
        }
    } else if (json.is_number_integer()) {
        const auto value = static_cast<ChunkTypeConfig>(engine::JsonRecord::Whole<std::int32_t>(json));
        if (!engine::EnumNameView(value).empty()) {
            slot = value;
            return;
        }
    }
    throw nlohmann::json::type_error::create(302, "a recipe slot must be \"Base\" or \"Obsticle\"", &json);
}

void to_json(nlohmann::json& json, ChunkTypeConfig slot) {
    json = engine::EnumName(slot);
}

} // namespace game
