/*
 * Fills a box from its JSON record, writing just the fields present, so a reused box keeps its
 * other values.
 */
#include "game/progress/BoxRewards.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, BoxRewards& box) {
    if (auto it = json.find("Key"); it != json.end())
        it->get_to(box.Key);
    if (auto it = json.find("CountLevelsToOpen"); it != json.end())
        it->get_to(box.CountLevelsToOpen);
}

} // namespace game
