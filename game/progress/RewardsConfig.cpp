/*
 * Holds the rewards configuration in one lazily filled slot and parses it from JSON. Instance
 * loads the asset on first use, SetInstance replaces it, and the reset hook empties the slot so
 * that the next use loads again.
 */
#include "game/progress/RewardsConfig.h"

#include "engine/assets/Resources.h"
#include "engine/core/Reset.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace game {
namespace {

std::unique_ptr<RewardsConfig>& InstanceSlot() {
    static std::unique_ptr<RewardsConfig> instance;
    return instance;
}

const engine::ResetHook RESET{[] { InstanceSlot().reset(); }};

} // namespace

const RewardsConfig& RewardsConfig::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) {
        auto loaded = engine::Resources::Load<RewardsConfig>(std::string(ResourcePath));
        // The empty fallback stays in the slot too, so a failed load is not tried again on the
        // next call.
        slot = loaded ? std::make_unique<RewardsConfig>(*loaded) : std::make_unique<RewardsConfig>();
    }
    return *slot;
}

void RewardsConfig::SetInstance(RewardsConfig config) {
    // The old object is destroyed here, so references taken from Instance earlier must not be used
    // afterwards.
    InstanceSlot() = std::make_unique<RewardsConfig>(std::move(config));
}

void from_json(const nlohmann::json& json, RewardsConfig& config) {
    config = RewardsConfig{};
    if (auto it = json.find("_allRewards"); it != json.end())
        it->get_to(config._allRewards);
    if (auto it = json.find("_boxRewardses"); it != json.end())
        it->get_to(config._boxRewardses);
    if (auto it = json.find("_chestRoomRewardConfigs"); it != json.end())
        it->get_to(config._chestRoomRewardConfigs);
}

} // namespace game
