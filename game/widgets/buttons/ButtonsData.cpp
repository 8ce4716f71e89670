/*
 * Turns the button table's JSON into records and keeps one shared copy of it. Instance loads the
 * copy on first use, and the list reader checks each record's colour name before handing it to the
 * record reader. The reset hook drops the copy, so the next call loads again.
 */
#include "game/widgets/buttons/ButtonsData.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

std::shared_ptr<const ButtonsData> g_instance;
const engine::ResetHook RESET{[] { g_instance.reset(); }};

} // namespace

const ButtonsData& ButtonsData::Instance() {
    if (!g_instance) {
        g_instance = engine::Resources::Load<ButtonsData>(ResourcePath);
        // A failed load is stored as an empty table, so later calls return that instead of
        // retrying.
        if (!g_instance)
            g_instance = std::make_shared<const ButtonsData>();
    }
    return *g_instance;
}

void from_json(const nlohmann::json& json, ButtonStatesData& data) {
    // The colour may be a number or a name: 2 and "Orange" both give Orange. Without the key it
    // stays Grey.
    if (auto it = json.find("ButtonStates"); it != json.end()) {
        if (it->is_number_integer())
            data.ButtonStates = static_cast<BackButtonState>(engine::JsonRecord::Whole<std::int32_t>(*it));
        else
            data.ButtonStates =
                engine::EnumFromName<BackButtonState>(it->get<std::string>()).value_or(data.ButtonStates);
    }
    if (auto it = json.find("Sprite"); it != json.end() && it->is_string())
        data.Sprite = engine::Sprite::Load(it->get<std::string>());
}

void from_json(const nlohmann::json& json, ButtonsData& data) {
    auto list = json.find("_buttonStatesDatas");
    if (list == json.end() || !list->is_array())
        return;
    for (const nlohmann::json& record : *list) {
        // A record whose colour is not one of ours is reported and left out,
        // rather than passed off as a second grey.
        if (auto colour = record.find("ButtonStates");
            colour != record.end() && colour->is_string() &&
            !engine::EnumFromName<BackButtonState>(colour->get<std::string>())) {
            engine::Log::ErrorF("{}: unknown button colour {}, record left out", ButtonsData::ResourcePath,
                                colour->dump());
            continue;
        }
        // File order is kept because ButtonStates lets the first record of a colour win.
        data._buttonStatesDatas.push_back(record.get<ButtonStatesData>());
    }
}

} // namespace game
