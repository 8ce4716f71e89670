/*
 * Holds the unlocked kinds in one process-wide list and picks from its end or at random.
 * RewardManager feeds it, in bulk at start-up and then one kind for each unlock, always at the
 * back, which is what lets back() stand for the newest.
 */
#include "game/progress/UnlockChunkTypeController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "game/progress/RewardManager.h"

#include <algorithm>

namespace game {
namespace {

// With room for every kind from the start, so an unlock in play takes no memory.
std::vector<ChunkType>& Types() {
    static std::vector<ChunkType> types = [] {
        std::vector<ChunkType> room;
        room.reserve(AllChunkTypes().size());
        return room;
    }();
    return types;
}

const engine::ResetHook RESET{[] { Types().clear(); }};

void LogEmpty() {
    engine::Log::Error("No chunk type is unlocked: an ordinary slot cannot be filled");
}

} // namespace

const std::vector<ChunkType>& UnlockChunkTypeController::UnlockedTypes() {
    return Types();
}

void UnlockChunkTypeController::Init() {
    // Appends without the duplicate check of Add: it relies on an empty list and on the catalogue
    // holding each kind once.
    for (ChunkType key : RewardManager::GetAllUnlockRewards())
        Types().push_back(key);
}

void UnlockChunkTypeController::Add(ChunkType key) {
    auto& types = Types();
    if (std::find(types.begin(), types.end(), key) != types.end()) {
        engine::Log::ErrorF("Exist key {0}", ChunkTypeName(key));
        return;
    }
    types.push_back(key);
}

std::optional<ChunkType> UnlockChunkTypeController::GetLast() {
    if (Types().empty()) {
        LogEmpty();
        return std::nullopt;
    }
    return Types().back();
}

std::optional<ChunkType> UnlockChunkTypeController::GetRandomType(int randomValue) {
    const auto& types = Types();
    if (types.empty()) {
        LogEmpty();
        return std::nullopt;
    }
    // With randomValue 30, a draw of 12.5 takes the newest kind and a draw of 30 or more goes on
    // to the pick below. That pick covers the whole list, so the newest kind can come out of it
    // too, and its real chance is above 30 percent.
    if (engine::Random::Range(0.0f, 100.0f) < static_cast<float>(randomValue))
        return types.back();
    return types[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(types.size())))];
}

} // namespace game
