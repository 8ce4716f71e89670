#include "game/level/LevelGenerator.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "game/level/BonusColorScheme.h"
#include "game/level/LevelConfigManager.h"
#include "game/level/WayBuilder.h"
#include "game/progress/PlayerData.h"
#include "game/progress/RewardManager.h"
#include "game/progress/UnlockChunkTypeController.h"

#include <algorithm>

namespace game {
namespace {

LevelGenerator*& InstanceSlot() {
    static LevelGenerator* instance = nullptr;
    return instance;
}

const engine::ResetHook RESET{[] { InstanceSlot() = nullptr; }};

} // namespace

LevelGenerator* LevelGenerator::Instance() {
    return InstanceSlot();
}

void LevelGenerator::Describe(engine::TypeBuilder<LevelGenerator>& type) {
    type.Field("_debug", &LevelGenerator::_debug)
        .Field("_isDebug", &LevelGenerator::_isDebug)
        .Field("_default", &LevelGenerator::_default)
        .Field("_turorial", &LevelGenerator::_turorial)
        .Field("_obsticles", &LevelGenerator::_obsticles)
        .Field("_randomValue", &LevelGenerator::_randomValue)
        .Field("_bonusLevelStep", &LevelGenerator::_bonusLevelStep)
        .Field("_bonus", &LevelGenerator::_bonus)
        .Field("_bonusChunks", &LevelGenerator::_bonusChunks)
        .Field("wayBuilders", &LevelGenerator::wayBuilders);
}

void LevelGenerator::Init() {
    InstanceSlot() = this;
    GenerateLeve();
}

void LevelGenerator::OnDestroy() {
    if (InstanceSlot() == this)
        InstanceSlot() = nullptr;
}

bool LevelGenerator::IsBonusLevelNumber(int level) const {
    return _bonusLevelStep > 0 && level > 0 && level % _bonusLevelStep == 0;
}

bool LevelGenerator::GenerateLeve() {
    const int level = PlayerData::CurrentLevel();
    if (!_isDebug && IsBonusLevelNumber(level)) {
        if (auto ids = GenerateBonusLevel()) {
            const bool whole = Lay(*ids, 1);
            // Counts the bonus levels reached, each once, however often one is laid again.
            const int index = level / _bonusLevelStep;
            if (index > PlayerData::BonusLevelIndexGenerated())
                PlayerData::SetBonusLevelIndexGenerated(index);
            Spawned(true);
            return whole;
        }
        engine::Log::ErrorF("Level {} is played as an ordinary level", level);
    }
    auto description = GenerateNewLevel();
    if (!description) {
        engine::Log::ErrorF("Level {} could not be generated", PlayerData::CurrentLevel());
        return false;
    }
    return GenerateLevel(*description, 1);
}

int LevelGenerator::RecipeLevel() const {
    return std::max(PlayerData::CurrentLevel(), 0);
}

std::optional<std::vector<Dots>> LevelGenerator::GenerateNewLevel() {
    std::optional<std::vector<Dots>> level;
    // Only a damaged store holds a negative level; its recipe is that of level
    // 0 (the gentlest) rather than an index outside the recipe lists.
    if (!_isDebug && PlayerData::CurrentLevel() < 0)
        engine::Log::ErrorF("Level {} is outside the recipes' range; playing the recipe of level 0",
                            PlayerData::CurrentLevel());
    if (_isDebug)
        level = GenerateDebugLevel();
    else if (RecipeLevel() < static_cast<int>(_turorial.size()))
        level = GenerateTutorialLevel();
    else
        level = GenerateDefaultLevel();
    if (!level)
        return std::nullopt;
    if (RewardManager::IsNeedGenerateTypeChunk()) {
        // A description always holds Start and Finish, so entry 1 exists; with
        // no middle slot it is the Finish entry, which the builder never reads.
        if (auto newest = RewardManager::GetLastUnlockedReward())
            (*level)[1] = Dots::Get({0, 0}, *newest);
    }
    return level;
}

std::vector<Dots> LevelGenerator::GenerateDebugLevel() {
    std::vector<Dots> level{Dots::Get({0, 0}, ChunkType::Start)};
    for (ChunkType type : _debug)
        level.push_back(Dots::Get({0, 0}, type));
    level.push_back(Dots::Get({0, 0}, ChunkType::Finish));
    return level;
}

std::optional<std::vector<Dots>> LevelGenerator::GenerateTutorialLevel() {
    const int index = RecipeLevel();
    if (index >= static_cast<int>(_turorial.size())) {
        engine::Log::ErrorF("Tutorial recipe {} is out of range ({} recipes)", index, _turorial.size());
        return std::nullopt;
    }
    return FromRecipe(_turorial[static_cast<std::size_t>(index)]);
}

std::optional<std::vector<Dots>> LevelGenerator::GenerateDefaultLevel() {
    if (_default.empty()) {
        engine::Log::Error("There are no default recipes to build the level from");
        return std::nullopt;
    }
    const std::size_t index = static_cast<std::size_t>(RecipeLevel()) % _default.size();
    return FromRecipe(_default[index]);
}

std::optional<std::vector<std::int32_t>> LevelGenerator::GenerateBonusLevel() {
    if (_bonus.empty() || _bonusChunks.empty()) {
        engine::Log::Error("There are no bonus recipes or bonus chunks to build a bonus level from");
        return std::nullopt;
    }
    const int bonusNumber = std::max(RecipeLevel() / std::max(_bonusLevelStep, 1), 1);
    const LevelConfigData& recipe = _bonus[static_cast<std::size_t>(bonusNumber - 1) % _bonus.size()];
    std::vector<std::int32_t> ids;
    for (ChunkTypeConfig slot : recipe.LevelConfig) {
        // A bonus level carries no hazards: an obstacle slot is a data slip, laid as a bonus chunk.
        if (slot == ChunkTypeConfig::Obsticle)
            engine::Log::Error("A bonus recipe has an obstacle slot; it is laid as a bonus chunk");
        const int pick = engine::Random::Range(0, static_cast<int>(_bonusChunks.size()));
        ids.push_back(_bonusChunks[static_cast<std::size_t>(pick)]);
    }
    return ids;
}

std::optional<std::vector<Dots>> LevelGenerator::FromRecipe(const LevelConfigData& recipe) {
    std::vector<Dots> level{Dots::Get({0, 0}, ChunkType::Start)};
    for (ChunkTypeConfig slot : recipe.LevelConfig) {
        if (slot == ChunkTypeConfig::Obsticle) {
            if (_obsticles.empty()) {
                engine::Log::Error("The obstacle list is empty: an obstacle slot cannot be filled");
                return std::nullopt;
            }
            const int pick = engine::Random::Range(0, static_cast<int>(_obsticles.size()));
            level.push_back(Dots::Get({0, 0}, _obsticles[static_cast<std::size_t>(pick)]));
        } else {
            auto type = UnlockChunkTypeController::GetRandomType(_randomValue);
            if (!type)
                return std::nullopt;
            level.push_back(Dots::Get({0, 0}, *type));
        }
    }
    level.push_back(Dots::Get({0, 0}, ChunkType::Finish));
    return level;
}

bool LevelGenerator::GenerateLevel(std::vector<Dots>& description, int wayCount) {
    std::vector<std::int32_t> ids;
    for (std::size_t i = 1; i + 1 < description.size(); ++i) {
        auto id = LevelConfigManager::GetChunk(description[i].Type);
        if (!id) {
            engine::Log::ErrorF("The level is not built: no template for its chunk {} ({})", i,
                                ChunkTypeName(description[i].Type));
            return false;
        }
        ids.push_back(*id);
    }
    const bool whole = Lay(ids, wayCount);
    Spawned(false);
    return whole;
}

bool LevelGenerator::Lay(const std::vector<std::int32_t>& ids, int wayCount) {
    DestroyLevel();
    _Chunks.clear();
    if (wayCount > static_cast<int>(wayBuilders.size()))
        engine::Log::ErrorF("{} way builders asked for, {} present", wayCount, wayBuilders.size());
    const int count = std::min(wayCount, static_cast<int>(wayBuilders.size()));
    bool whole = true;
    for (int i = 0; i < count; ++i) {
        WayBuilder* builder = wayBuilders[static_cast<std::size_t>(i)];
        if (!builder) {
            engine::Log::ErrorF("Way builder {} is not set", i);
            continue;
        }
        _Chunks.push_back(builder->GenerateChunk(ids));
        // A run cut short (its cause logged by the builder) has no finish or no wheel.
        whole = whole && builder->FinishChunk && builder->GetWheel();
    }
    // Whatever was taken from the pool goes back with the next build.
    isBuild = true;
    return whole;
}

void LevelGenerator::Spawned(bool isBonusLevel) {
    _isBonusLevel = isBonusLevel;
    BonusColorScheme::Apply(isBonusLevel);
    IsBonusLevelSpawned.Raise(isBonusLevel);
}

void LevelGenerator::DestroyLevel() {
    if (!isBuild)
        return;
    for (WayBuilder* builder : wayBuilders)
        if (builder)
            builder->Release();
    isBuild = false;
}

void LevelGenerator::RestartLevel() {
    for (WayBuilder* builder : wayBuilders)
        if (builder)
            builder->RestartLevel();
    // The game page shows its ordinary panel again whenever it closes; a
    // bonus level played again hides it again.
    IsBonusLevelSpawned.Raise(_isBonusLevel);
}

} // namespace game
