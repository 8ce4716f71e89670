/*
 * Fills a box from JSON in place, using the box's own current values as the fallback for missing
 * fields.
 */
#include "game/progress/BoxRewards.h"

#include "engine/assets/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, BoxRewards& box) {
    if (auto it = json.find("Key"); it != json.end())
        it->get_to(box.Key);
    box.CountLevelsToOpen = engine::JsonRecord::Whole(json, "CountLevelsToOpen", box.CountLevelsToOpen);
}

} // namespace game
