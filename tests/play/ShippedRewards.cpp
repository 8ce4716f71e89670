/*
 * Reads the rewards config and the level template from the source assets with nlohmann::json and
 * gathers what the tests need into one ShippedRewards, keeping the lists in file order.
 */
#include "tests/play/ShippedRewards.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace play_tests {
namespace {
// The first integer field of that name anywhere in a template, or 0.
int FindInt(const nlohmann::json& node, const std::string& name) {
    if (node.is_object()) {
        // An object's own field wins over nested ones; a value that is not an integer is passed
        // over and the search goes deeper.
        if (const auto it = node.find(name); it != node.end() && it->is_number_integer())
            return it->get<int>();
    }
    // Depth first through arrays and object values alike. A nested 0 counts as not found:
    // {"a":{"n":0},"b":{"n":5}} gives 5 for "n".
    if (node.is_structured())
        for (const nlohmann::json& child : node)
            if (const int found = FindInt(child, name))
                return found;
    return 0;
}
} // namespace

ShippedRewards ReadShippedRewards() {
    ShippedRewards rewards;
    std::ifstream in(std::string(ROLLCRUSH_SOURCE_ASSETS) + "/DataSheets/Configs/RewardsConfig.json");
    // A file that cannot be opened leaves nothing to parse, so this throws instead of returning an
    // empty catalogue.
    const nlohmann::json config = nlohmann::json::parse(in);
    for (const nlohmann::json& reward : config.at("_allRewards")) {
        rewards.kinds.push_back(reward.at("Key"));
        // The flag may be absent, which means locked; "Key" is required, and at() throws without
        // it.
        if (reward.value("IsUnlock", false))
            rewards.unlockedAtStart.insert(reward.at("Key").get<std::string>());
    }
    for (const nlohmann::json& box : config.at("_boxRewardses"))
        rewards.boxes.emplace_back(box.at("Key"), box.at("CountLevelsToOpen"));
    // A prize that is no reward (crystals only) has a number for its key.
    for (const nlohmann::json& prize : config.at("_chestRoomRewardConfigs"))
        if (prize.at("Key").is_string())
            rewards.chestPrizes.push_back(prize.at("Key"));
    std::ifstream level(std::string(ROLLCRUSH_SOURCE_ASSETS) + "/templates/level/Level.json");
    rewards.bonusLevelStep = FindInt(nlohmann::json::parse(level), "_bonusLevelStep");
    return rewards;
}

} // namespace play_tests
